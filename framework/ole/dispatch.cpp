#include "framework/ole/dispatch.h"

#include <vector>

namespace tolvex {

HRESULT InvokeDispatch(IDispatch* object, DISPID member, WORD kind,
                       std::span<const Variant> arguments, Variant* result, EXCEPINFO* exception,
                       LCID locale) {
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
  UINT wrong_argument = 0;
  return object->Invoke(member, IID_NULL, locale, kind, &parameters,
                        result ? result->put() : nullptr, exception, &wrong_argument);
}

}  // namespace tolvex
