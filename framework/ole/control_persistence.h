// Giving a new control its first state, by the best way that the control knows.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include "framework/ole/control_options.h"

namespace tolvex {

// From the property bag, if there is one and the control reads bags; else from the options' saved
// state; else the control's defaults. A control that saves nothing needs none of these.
HRESULT LoadControlState(IUnknown* control, const ControlOptions& options,
                         IPropertyBag* properties);

}  // namespace tolvex
