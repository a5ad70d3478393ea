// The print preview: a view's pages, one at a time, under a toolbar. A derived class handles the
// toolbar's ID_PREVIEW_PRINT.
#pragma once

#include <functional>

#include "framework/frame_window.h"
#include "framework/printing/page_window.h"

namespace tolvex {

class CPreviewToolbar final : public CControlBar {
 public:
  explicit CPreviewToolbar(CCmdTarget& commands) : commands_(commands) {}

  bool Create(HWND frame);
  void Dock(RECT& free_area) override;

 private:
  CCmdTarget* GetNextTarget() override { return &commands_; }

  CCmdTarget& commands_;
};

class CPreviewView : public CPageWindow {
 public:
  // The frame is to own this object, and the view to last as long.
  CPreviewView(CFrameWnd& frame, CView& view) : frame_(frame), view_(view) {}

  // Fills the frame. The first page is drawn from the message loop. False when the view or the user
  // does not agree, or there is no printer.
  bool Begin();

  // Calls the view's OnEndPrintPreview. It does nothing while the view is at work.
  void Close();

  // True once there is nothing more for the frame to wait for.
  bool IsOver() const { return !is_open_ && !is_busy_; }

  bool PreTranslateMessage(MSG& message) override;

 protected:
  const MessageMap* GetMessageMap() const override;

  // Every call of the view goes through here, as the view may deliver messages: other commands are
  // ignored until it returns, and a frame that is destroyed meanwhile takes this object only then.
  void RunCommand(const std::function<void()>& command);
  // Closes from within a command.
  void End();

 private:
  void ShowPage(int page);
  void UpdateButtons();
  void OnZoomChanged() override { UpdateButtons(); }

  void OnFirstPage();
  void OnTurnPage(UINT command);
  void OnZoom(UINT command);
  void OnKeyDown(const Message& message);

  CFrameWnd& frame_;
  CView& view_;
  CPreviewToolbar toolbar_{*this};
  CPrintInfo info_;
  int shown_page_ = 0;
  int last_page_ = kEndlessPages;  // comes down once the view has said where the document ends
  bool is_open_ = false;
  bool is_busy_ = false;
};

}  // namespace tolvex
