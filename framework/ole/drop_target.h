// A window as the target of OLE drag and drop.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/com.h"

namespace tolvex {

class CWnd;

// What is being dragged, for the length of one call.
class COleDataObject {
 public:
  explicit COleDataObject(IDataObject* data) : data_(data) {}

  bool IsDataAvailable(CLIPFORMAT format) const;

  // CF_TEXT and CF_HDROP. Each is nothing when the source does not deliver it.
  std::optional<std::string> GetText() const;
  std::optional<std::vector<std::string>> GetFiles() const;

 private:
  ComPtr<IDataObject> data_;
};

class COleDropTarget {
 public:
  COleDropTarget();
  COleDropTarget(const COleDropTarget&) = delete;
  COleDropTarget& operator=(const COleDropTarget&) = delete;
  virtual ~COleDropTarget();

  // The registration lasts until Revoke, or until the window or this object ends.
  bool Register(CWnd& window);
  void Revoke();
  bool IsRegistered() const { return window_ != nullptr; }

 protected:
  // The first two return the DROPEFFECT_ that a drop would have. One that the source does not
  // allow counts as none. Any of the four may revoke the target.
  virtual DWORD OnDragEnter(const COleDataObject& data) = 0;
  virtual DWORD OnDragOver(const COleDataObject& data) = 0;
  virtual void OnDragLeave() = 0;
  // True when the data was taken.
  virtual bool OnDrop(const COleDataObject& data) = 0;

 private:
  class Receiver;

  CWnd* window_ = nullptr;
  ComPtr<Receiver> receiver_;
};

}  // namespace tolvex
