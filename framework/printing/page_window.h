// A window that shows one sheet on a grey ground: whole, or enlarged and with scroll bars.
#pragma once

#include <optional>

#include "framework/printing/page_picture.h"
#include "framework/window.h"

namespace tolvex {

class CPageWindow : public CWnd {
 public:
  // As the pane of a frame.
  bool Create(HWND frame);

 protected:
  const MessageMap* GetMessageMap() const override;

  // From its top.
  void ShowPicture(PagePicture picture);

  bool CanZoom(int steps) const;
  // What is at the client point, or else in the middle, comes to lie in the middle.
  void Zoom(int steps, std::optional<POINT> focus = std::nullopt);
  virtual void OnZoomChanged() {}

  // `bar` is SB_HORZ or SB_VERT, and `request` one such as SB_LINEUP.
  void Scroll(int bar, int request);

 private:
  SIZE SheetSize() const;
  RECT SheetRect() const;
  void UpdateScrollBars();
  void ScrollTo(int bar, int position);

  void OnPaint();
  void OnScroll(const Message& message);
  void OnMouseWheel(const Message& message);
  void OnClick(const Message& message);

  std::optional<PagePicture> picture_;
  int zoom_ = 0;  // 0 fits the window
};

}  // namespace tolvex
