// What a container tells its controls about their surroundings: a running program, never a form
// designer, in the colours and the font of the hosting window.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include "framework/com.h"

namespace tolvex {

// DISP_E_MEMBERNOTFOUND for a property that is left to the control.
HRESULT GetAmbientProperty(HWND host, DISPID property, Variant& value);

// The same answers in the form that quick activation takes. The font is the caller's to keep.
QACONTAINER DescribeAmbience(IFont* font);
ComPtr<IFont> CreateAmbientFont(HWND host);

}  // namespace tolvex
