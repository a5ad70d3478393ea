// Joysticks through DirectInput 5. Without DirectInput there are none.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/com.h"

#define DIRECTINPUT_VERSION 0x0500
#include <dinput.h>

namespace tolvex {

// Those that are attached.
std::vector<DIDEVICEINSTANCEA> ListJoysticks();

struct AxisRange {
  LONG minimum = 0;
  LONG maximum = 0;
};

// A joystick that is ours alone until this object ends.
class JoystickDevice {
 public:
  static constexpr int kMaxButtons = 32;
  static constexpr DWORD kDeadZone = 2000;  // what is asked of every device

  // Nothing when the device is missing or refuses our settings.
  static std::optional<JoystickDevice> open(const GUID& id, HWND window);

  JoystickDevice(JoystickDevice&&) = default;
  ~JoystickDevice();

  // Nothing when the state cannot be had now. A device that was lost is taken back for next time.
  std::optional<DIJOYSTATE> poll();

  // Both are those of the X axis.
  std::optional<AxisRange> axisRange() const;
  std::optional<DWORD> deadZone() const;

  std::vector<std::string> buttonNames() const;

 private:
  JoystickDevice() = default;

  bool configure();
  bool setNumber(REFGUID property, DWORD value);
  bool setRange(AxisRange range);
  void acquire();

  ComPtr<IDirectInputDevice2A> device_;
};

}  // namespace tolvex
