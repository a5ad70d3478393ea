// One stand-in joystick. See README.md.
#pragma once

#include "framework/ole/com_object.h"

#define DIRECTINPUT_VERSION 0x0500
#include <dinput.h>

// DirectInput's header does not tie its interfaces to their ids.
__CRT_UUID_DECL(IDirectInputA, 0x89521360, 0xAA8A, 0x11CF, 0xBF, 0xC7, 0x44, 0x45, 0x53, 0x54, 0, 0)
__CRT_UUID_DECL(IDirectInputDevice2A, 0x5944E682, 0xC92E, 0x11CF, 0xBF, 0xC7, 0x44, 0x45, 0x53,
                0x54, 0, 0)

namespace tolvex::standin {

struct JoystickModel {
  const char* name;
  GUID id;
  bool is_pad;
};

ComPtr<IDirectInputDevice2A> MakeJoystick(const JoystickModel& model);

}  // namespace tolvex::standin
