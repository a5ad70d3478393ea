/*
 * Calls a member of the Flash control through IDispatch and turns the VARIANT that comes back into
 * a C++ value. A failed call and a result that cannot be converted both end as an empty optional.
 */
#include "projector/flash/flash_member.h"

#include <algorithm>

namespace tolvex {
namespace {

bool Coerce(Variant& value, VARTYPE type) {
  if (value.vt == type) return true;
  // An empty VARIANT would convert to 0, false or an empty text, so it is refused here and not
  // mistaken for an answer.
  return value.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&value, &value, 0, type));
}

}  // namespace

std::optional<Variant> InvokeFlash(IDispatch* flash, DISPID id, WORD kind,
                                   std::span<Variant> arguments) {
  if (!flash) return std::nullopt;
  // IDispatch wants the last argument first: (a, b) is sent as (b, a), and the caller's span stays
  // reversed afterwards.
  std::ranges::reverse(arguments);
  DISPID put = DISPID_PROPERTYPUT;
  // A property put must name its value DISPID_PROPERTYPUT; for the other kinds the count of named
  // arguments is 0.
  DISPPARAMS parameters{arguments.data(), &put, arguments.size(), kind == DISPATCH_PROPERTYPUT};
  Variant result;
  if (FAILED(flash->Invoke(id, IID_NULL, 0, kind, &parameters, &result, nullptr, nullptr))) {
    return std::nullopt;
  }
  return result;
}

template <>
std::optional<bool> FlashResultAs(Variant& result) {
  if (!Coerce(result, VT_BOOL)) return std::nullopt;
  return result.boolVal != VARIANT_FALSE;
}

template <>
std::optional<long> FlashResultAs(Variant& result) {
  if (!Coerce(result, VT_I4)) return std::nullopt;
  return result.lVal;
}

template <>
std::optional<double> FlashResultAs(Variant& result) {
  if (!Coerce(result, VT_R8)) return std::nullopt;
  return result.dblVal;
}

// A null BSTR is how the control says that it has no text, which is not the empty text.
template <>
std::optional<std::u16string> FlashResultAs(Variant& result) {
  if (!Coerce(result, VT_BSTR) || !result.bstrVal) return std::nullopt;
  return std::u16string(AsUtf16(result.bstrVal));
}

}  // namespace tolvex
