#include "framework/timer_window.h"

#include "framework/application.h"

namespace tolvex {

TimerWindow::~TimerWindow() {
  // Destroying the window kills its timers.
  if (window_) SetWindowLongPtrA(window_.get(), GWLP_USERDATA, 0);
}

TimerWindow* TimerWindow::Of(HWND window) {
  return reinterpret_cast<TimerWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void CALLBACK TimerWindow::OnTimer(HWND window, UINT, UINT_PTR id, DWORD time_ms) {
  if (const TimerWindow* const timers = Of(window)) timers->tick_(window, id, time_ms);
}

UINT_PTR TimerWindow::start(UINT period_ms) {
  if (!window_) {
    // Not a message-only window, which Windows 95 does not know.
    window_.reset(CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                  GetAppInstance(), nullptr));
    if (!window_) return 0;
    SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  const UINT_PTR id = last_id_ + 1;
  if (!SetTimer(window_.get(), id, period_ms, OnTimer)) return 0;
  return last_id_ = id;
}

void TimerWindow::stop(UINT_PTR id) {
  if (window_) KillTimer(window_.get(), id);
}

}  // namespace tolvex
