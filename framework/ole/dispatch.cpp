#include "framework/ole/dispatch.h"

#include <vector>

namespace tolvex {

HRESULT InvokeDispatch(IDispatch* object, DISPID member, WORD kind,
                       std::span<const Variant> arguments, Variant* result) {
  if (!object) return E_POINTER;
  const ComPtr<IDispatch> keep_alive(object);

  // Invoke wants the last argument first. The copies only borrow what the arguments own.
  std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
  DISPPARAMS parameters = {.rgvarg = reversed.data(), .cArgs = reversed.size()};
  DISPID new_value = DISPID_PROPERTYPUT;
  if (kind & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    parameters.rgdispidNamedArgs = &new_value;
    parameters.cNamedArgs = 1;
  }
  return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &parameters,
                        result ? result->put() : nullptr, nullptr, nullptr);
}

}  // namespace tolvex
