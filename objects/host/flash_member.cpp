#include "objects/host/flash_member.h"

namespace tolvex {
namespace {

bool Coerce(Variant& value, VARTYPE type) {
  if (value.vt == type) return true;
  return value.vt != VT_EMPTY && SUCCEEDED(VariantChangeType(&value, &value, 0, type));
}

}  // namespace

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
