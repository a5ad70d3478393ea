#include "projector/accessors.h"

#include "projector/main_frame.h"

namespace tolvex {
namespace {

bool close_pending = false;

}  // namespace

HWND GetMainWindowHandle() {
  const CMainFrame* const frame = GetMainFrame();
  return frame ? frame->GetSafeHwnd() : nullptr;
}

CShockwaveFlash* GetFlashControlWnd() {
  CMainFrame* const frame = GetMainFrame();
  return frame ? &frame->Flash() : nullptr;
}

HWND GetFlashControlHandle() {
  const CShockwaveFlash* const control = GetFlashControlWnd();
  return control ? control->GetSafeHwnd() : nullptr;
}

IDispatch* GetFlashDispatch() {
  const CShockwaveFlash* const control = GetFlashControlWnd();
  return control ? control->GetDispatch() : nullptr;
}

PixelSize GetMovieSize() {
  const CShockwaveFlash* const control = GetFlashControlWnd();
  return control ? control->GetMovieSize() : PixelSize();
}

bool IsClosePending() {
  return close_pending;
}

void SetClosePending(bool pending) {
  close_pending = pending;
}

}  // namespace tolvex
