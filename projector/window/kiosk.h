// Keeping the user inside the projector: no cursor and, on Windows 9x, no task switching, taskbar
// or screen saver. Elsewhere the main frame keeps the screen saver off.
#pragma once

#include <cstdint>

namespace tolvex {

// Takes the interaction options' disable flags, and gives what LeaveKioskMode needs to undo it.
uint32_t EnterKioskMode(uint32_t disable_flags);

// The cursor stays as it is.
void LeaveKioskMode(uint32_t undo_flags);

// The pair above for the projector as a whole, which has one set of undo flags. Its end undoes
// whatever is left.
class KioskMode {
 public:
  KioskMode() = default;
  KioskMode(const KioskMode&) = delete;
  KioskMode& operator=(const KioskMode&) = delete;
  ~KioskMode() { End(); }

  void Renew(uint32_t disable_flags);
  void End();

 private:
  uint32_t undo_flags_ = 0;
};

}  // namespace tolvex
