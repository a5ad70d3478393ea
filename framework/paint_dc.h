// The device context for answering WM_PAINT.
#pragma once

#include <windows.h>

namespace tolvex {

class PaintDC {
 public:
  explicit PaintDC(HWND window) : window_(window) { BeginPaint(window, &painting_); }
  PaintDC(const PaintDC&) = delete;
  PaintDC& operator=(const PaintDC&) = delete;
  ~PaintDC() { EndPaint(window_, &painting_); }

  HDC get() const { return painting_.hdc; }
  // What has to be painted.
  const RECT& area() const { return painting_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT painting_{};
};

}  // namespace tolvex
