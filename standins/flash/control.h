// The stand-in as OLE sees it: an inside-out control with a window of its own.
#pragma once

#include "framework/ole/com_object.h"

namespace tolvex::standin {

ComPtr<IUnknown> MakeControl();

}  // namespace tolvex::standin
