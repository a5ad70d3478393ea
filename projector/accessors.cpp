#include "projector/accessors.h"

#include "projector/main_frame.h"
#include "projector/projector_app.h"

namespace tolvex {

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
  return ProjectorApp().close_pending;
}

void SetClosePending(bool pending) {
  ProjectorApp().close_pending = pending;
}

}  // namespace tolvex
