// Timers whose procedure finds the object that set them. The system tells a timer's procedure only
// its window and its id, so the timers of one owner are set on a hidden window of their own, whose
// user data leads back here. The end of this object kills them, and a procedure that runs
// meanwhile, as when a tick ends the owner, finds no owner left.
#pragma once

#include <windows.h>

#include "framework/handles.h"

namespace tolvex {

class TimerWindow {
 public:
  // Each tick of a timer. OwnerOf(window) gives the owner for as long as this object lives.
  using Tick = void (*)(HWND window, UINT_PTR id, DWORD time_ms);

  TimerWindow(void* owner, Tick tick) : owner_(owner), tick_(tick) {}
  TimerWindow(const TimerWindow&) = delete;
  TimerWindow& operator=(const TimerWindow&) = delete;
  ~TimerWindow();

  // A new id, or 0 when the system refuses. The window is made with the first timer.
  UINT_PTR start(UINT period_ms);
  void stop(UINT_PTR id);

  // Null once that window's TimerWindow has ended.
  template <typename Owner>
  static Owner* OwnerOf(HWND window) {
    const TimerWindow* const timers = Of(window);
    return timers ? static_cast<Owner*>(timers->owner_) : nullptr;
  }

 private:
  static TimerWindow* Of(HWND window);
  static void CALLBACK OnTimer(HWND window, UINT, UINT_PTR id, DWORD time_ms);

  void* owner_;
  Tick tick_;
  UniqueWindow window_;
  UINT_PTR last_id_ = 0;
};

}  // namespace tolvex
