// The object of automation.idl. It is also a control, though one without a window.
#pragma once

#include "framework/com.h"

namespace tolvex::standin {

inline constexpr CLSID kMirrorClassId = {
    0x7A1C52F3, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};

ComPtr<IDispatch> MakeMirror();

}  // namespace tolvex::standin
