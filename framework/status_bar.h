// The system's status bar as a row of panes along the bottom of a frame, under a dividing line.
// A pane has a command id, so update handlers can disable it or change its text in idle time.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "framework/frame_window.h"

namespace tolvex {

constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;

// Pane styles.
constexpr UINT SBPS_NOBORDERS = SBT_NOBORDERS;
constexpr UINT SBPS_POPOUT = SBT_POPOUT;
constexpr UINT SBPS_DISABLED = 0x04000000;  // shows no text
constexpr UINT SBPS_STRETCH = 0x08000000;   // takes the room that the other panes leave

struct StatusPane {
  UINT id = 0;
  UINT style = 0;
  int width = 0;  // of the room for the text
  std::string text;

  bool operator==(const StatusPane&) const = default;
};

class CStatusBar : public CControlBar {
 public:
  static constexpr size_t kMostPanes = 255;  // the next index means the simple mode's single pane

  // Without panes, and hidden unless the style says otherwise.
  bool Create(CWnd& frame, DWORD style = WS_CHILD | WS_VISIBLE, UINT id = AFX_IDW_STATUS_BAR);

  // False, with nothing changed, when there are more than the system's bar can show.
  bool SetPanes(std::vector<StatusPane> panes);
  const std::vector<StatusPane>& GetPanes() const { return panes_; }

  // Each repaints what changed, and is false when there is no such pane.
  bool SetPaneInfo(size_t index, UINT id, UINT style, int width);
  bool SetPaneStyle(size_t index, UINT style);
  bool SetPaneText(size_t index, std::string text);

  // In the bar's client area; empty when there is no such pane.
  RECT GetItemRect(size_t index) const;
  void InvalidatePane(size_t index) const;
  // The width of a text in the bar's font.
  int MeasureText(const std::string& text) const;

  // Of the panes. It takes effect when the frame next lays out its bars.
  void SetMinHeight(int height);

  void Dock(RECT& free_area) override;
  void OnUpdateCmdUI(CCmdTarget& frame) override;

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnSize(const Message& message);
  void OnNcCalcSize(const Message& message);
  void OnNcPaint();

  bool ChangePane(size_t index, const StatusPane& pane);
  void LayOutPanes() const;
  void ShowPaneText(size_t index) const;
  SIZE TextExtent(const std::string& text) const;

  std::vector<StatusPane> panes_;
  int min_height_ = 0;
};

}  // namespace tolvex
