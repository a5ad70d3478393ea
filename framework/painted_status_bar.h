// A status bar that paints itself, in colours of its owner's choice and with a progress bar behind
// its first pane. The projector's main window has one, which scripts fill.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/handles.h"
#include "framework/status_bar.h"

namespace tolvex {

// A pane that is no keyboard indicator has this id plus its index.
inline constexpr UINT kFirstPaneId = 0xB758;

struct StatusBarColors {
  COLORREF background = GetSysColor(COLOR_BTNFACE);
  COLORREF frame = GetSysColor(COLOR_BTNSHADOW);  // only kept: borders have the system's colours
  COLORREF text = GetSysColor(COLOR_BTNTEXT);
  COLORREF progress_bar = GetSysColor(COLOR_HOTLIGHT);
  COLORREF progress_text = GetSysColor(COLOR_HIGHLIGHTTEXT);
};

class CMyStatusBar final : public CStatusBar {
 public:
  CMyStatusBar();

  // "Ready", which takes the spare room, and then a pane for each text, all without borders. A text
  // such as "CAPS" makes its pane that keyboard indicator. False when there are too many.
  bool SetStatusBarPanes(std::span<const std::string> texts);

  // The pane must exist. Null takes its icon away.
  void SetPaneIcon(size_t index, UniqueIcon icon);

  // Repaints at once. There is no progress bar unless the value is from 0 to 100.
  void SetProgress(int64_t percent);

  // A change shows at the next painting.
  StatusBarColors& Colors() { return colors_; }

 protected:
  const MessageMap* GetMessageMap() const override;

 private:
  void OnPaint();
  LRESULT OnEraseBackground() { return TRUE; }

  void PaintPane(HDC dc, size_t index) const;
  void PaintSizeGrip(HDC dc) const;

  StatusBarColors colors_;
  std::optional<int> progress_;
  UniqueFont font_;
  std::vector<UniqueIcon> icons_;  // by pane; the system's bar only borrows them
};

}  // namespace tolvex
