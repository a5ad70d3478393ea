// Whatever has a message map, and the view of a menu item or pane that its update handlers get.
#pragma once

#include <windows.h>

#include <string>

#include "framework/message_map.h"

namespace tolvex {

// The thing on the screen that stands for a command.
class CCmdUI {
 public:
  UINT id() const { return id_; }

  virtual void Enable(bool enabled) = 0;
  virtual void SetCheck(bool checked) = 0;
  virtual void SetText(const std::string& text) = 0;

 protected:
  explicit CCmdUI(UINT id) : id_(id) {}
  ~CCmdUI() = default;

 private:
  UINT id_;
};

class CCmdTarget {
 public:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = delete;
  CCmdTarget& operator=(const CCmdTarget&) = delete;
  virtual ~CCmdTarget() = default;

  // Each runs the handler of the first target on the route that has one, or returns false.
  bool RouteCommand(UINT id, UINT code = BN_CLICKED);
  bool RouteUpdate(CCmdUI& item);

 protected:
  virtual const MessageMap* GetMessageMap() const { return nullptr; }

  // Who is offered the commands that this target does not handle.
  virtual CCmdTarget* GetNextTarget() { return nullptr; }

  const MessageEntry* FindEntry(MessageEntry::Kind kind, UINT id, UINT code = 0) const;

 private:
  bool Route(MessageEntry::Kind kind, UINT id, UINT code, void* argument);
};

}  // namespace tolvex
