// Calling an Automation object's members by DISPID. A null object gives E_POINTER, and the object
// is kept alive for the length of the call, whatever its events do meanwhile.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <span>

#include "framework/com.h"

namespace tolvex {

// `kind` is a set of DISPATCH_ flags. The arguments come in their written order; those of a put end
// with the new value. `result` may be null.
HRESULT InvokeDispatch(IDispatch* object, DISPID member, WORD kind,
                       std::span<const Variant> arguments, Variant* result,
                       EXCEPINFO* exception = nullptr, LCID locale = LOCALE_USER_DEFAULT);

inline HRESULT PutDispatchProperty(IDispatch* object, DISPID member, const Variant& value) {
  return InvokeDispatch(object, member, DISPATCH_PROPERTYPUT, {&value, 1}, nullptr);
}

}  // namespace tolvex
