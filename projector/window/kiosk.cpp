/*
 * Switches the cursor and, on Windows 9x, some system-wide settings, and remembers which of them
 * it changed. EnterKioskMode returns a bit for each change, and LeaveKioskMode reverses just
 * those. KioskMode holds the bits between the two calls.
 */
#include "projector/window/kiosk.h"

#include <windows.h>

#include <utility>

#include "framework/application.h"
#include "framework/screen_saver.h"
#include "objects/host/options.h"

namespace tolvex {
namespace {

constexpr uint32_t kUndoScreenSaverRunning = 0x1;
constexpr uint32_t kUndoScreenSaverInactive = 0x10;
constexpr uint32_t kUndoTaskbarDisabled = 0x100;

// Windows counts the requests to show and to hide, and shows the cursor at 0 and above.
void ForceCursor(bool show) {
  // ShowCursor moves the count by one and returns the new one. Showing from -2 takes two calls,
  // which give -1 and 0.
  while ((ShowCursor(show) >= 0) != show) {
  }
}

// Windows 9x ignores Alt+Tab and Ctrl+Alt+Del while it believes that a screen saver runs.
bool PretendScreenSaverRuns(bool runs) {
  BOOL ran_before = FALSE;
  SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, runs, &ran_before, 0);
  return ran_before;
}

HWND Taskbar() {
  return FindWindowA("Shell_traywnd", nullptr);
}

}  // namespace

uint32_t EnterKioskMode(uint32_t disable_flags) {
  ForceCursor(!(disable_flags & kDisableCursor));
  if (!IsWindows9x()) return 0;

  uint32_t undo_flags = 0;
  const bool no_task_switching = disable_flags & kDisableTaskSwitching;
  // A bit is set only if the state was different before, so leaving does not undo what was already
  // so on entry.
  if (no_task_switching && !PretendScreenSaverRuns(true)) undo_flags |= kUndoScreenSaverRunning;
  if ((disable_flags & kDisableScreenSaver) && IsScreenSaverActive()) {
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
    undo_flags |= kUndoScreenSaverInactive;
  }
  if (no_task_switching && IsWindowEnabled(Taskbar())) {
    EnableWindow(Taskbar(), FALSE);
    undo_flags |= kUndoTaskbarDisabled;
  }
  return undo_flags;
}

void LeaveKioskMode(uint32_t undo_flags) {
  if (undo_flags & kUndoScreenSaverRunning) PretendScreenSaverRuns(false);
  if (undo_flags & kUndoScreenSaverInactive) {
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, TRUE, nullptr, 0);
  }
  if (undo_flags & kUndoTaskbarDisabled) EnableWindow(Taskbar(), TRUE);
}

void KioskMode::Renew(uint32_t disable_flags) {
  // Must come first: entering twice would find the settings already changed, record no bits and
  // overwrite those needed to restore them.
  End();
  undo_flags_ = EnterKioskMode(disable_flags);
}

void KioskMode::End() {
  // The flags are cleared as they are taken, so a second End, such as the destructor's, changes
  // nothing.
  LeaveKioskMode(std::exchange(undo_flags_, 0));
}

}  // namespace tolvex
