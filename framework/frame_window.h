// A top-level window with accelerators, bars along its edges, and menus whose items are brought up
// to date as they open. Commands that it does not handle go to the application.
//
// A frame is made with `new`, and once Create has succeeded it deletes itself after its window,
// unless its class overrides PostNcDestroy.
#pragma once

#include <windows.h>

#include <string>

#include "framework/window.h"

namespace tolvex {

// The child with this id fills what the bars leave of the client area.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

// Status-bar panes for keyboard modes. Those of the four lock keys show while their lock is on.
constexpr UINT ID_INDICATOR_EXT = 0xE700;
constexpr UINT ID_INDICATOR_CAPS = 0xE701;
constexpr UINT ID_INDICATOR_NUM = 0xE702;
constexpr UINT ID_INDICATOR_SCRL = 0xE703;
constexpr UINT ID_INDICATOR_OVR = 0xE704;
constexpr UINT ID_INDICATOR_REC = 0xE705;
constexpr UINT ID_INDICATOR_KANA = 0xE706;

// A child of a frame that takes a strip along one of its edges while it is visible.
class CControlBar : public CWnd {
 public:
  // Moves the bar to its edge of the free area, and takes its strip off that area.
  virtual void Dock(RECT& free_area) = 0;
  // Asks the frame's update handlers for the state of the bar's items.
  virtual void OnUpdateCmdUI(CCmdTarget& /*frame*/) {}
};

class CFrameWnd : public CWnd {
 public:
  bool Create(const std::string& class_name, const std::string& title,
              DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = kDefaultRect,
              HWND owner = nullptr, DWORD ex_style = 0);

  bool LoadAccelTable(UINT resource_id);
  HACCEL GetAccelTable() const { return accelerators_; }

  void ShowControlBar(CControlBar& bar, bool show);
  void RecalcLayout();

  bool PreTranslateMessage(MSG& message) override;
  void OnIdleUpdate() override;

 protected:
  const MessageMap* GetMessageMap() const override;
  CCmdTarget* GetNextTarget() override;
  void PostNcDestroy() override { delete this; }

  LRESULT OnSize(const Message& message);
  // Destroys the frame.
  void OnClose();
  // When the session does end and this is the main window: the application's exit, then the quit.
  void OnEndSession(const Message& message);
  // Runs the update handlers of the items. An item without one is left as it is.
  void OnInitMenuPopup(const Message& message);

 private:
  template <int kKey>
  void OnUpdateLockKey(CCmdUI& pane) {
    pane.Enable(GetKeyState(kKey) & 1);
  }

  HACCEL accelerators_ = nullptr;
};

}  // namespace tolvex
