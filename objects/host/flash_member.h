// The shape of a wrapper for one member of the Flash control; flash_calls.h lists them.
//
// A member is reached through IDispatch::Invoke by its DISPID, so nothing depends on the layout of
// the control's vtable.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <type_traits>

#include "framework/ole/dispatch.h"

namespace tolvex {

// Nothing when the value has no such form.
template <typename T>
std::optional<T> FlashResultAs(Variant& result) = delete;
template <>
std::optional<bool> FlashResultAs(Variant& result);
template <>
std::optional<long> FlashResultAs(Variant& result);
template <>
std::optional<double> FlashResultAs(Variant& result);
template <>
std::optional<std::u16string> FlashResultAs(Variant& result);

inline Variant FlashArgument(std::u16string_view text) {
  return Variant(Bstr(text.substr(0, text.find(u'\0'))));
}
template <typename T>
requires std::is_arithmetic_v<T> Variant FlashArgument(T value) {
  return Variant(value);
}

template <typename Signature, WORD kKind = DISPATCH_METHOD>
struct FlashMember;

// Calling one gives whether it succeeded or, where the member has a result, that result if it did.
template <typename Result, typename... Arguments, WORD kKind>
struct FlashMember<Result(Arguments...), kKind> {
  DISPID id;

  auto operator()(IDispatch* flash, Arguments... arguments) const {
    const std::array<Variant, sizeof...(Arguments)> variants{FlashArgument(arguments)...};
    Variant result;
    const bool succeeded = SUCCEEDED(InvokeDispatch(flash, id, kKind, variants, &result));
    if constexpr (std::is_void_v<Result>) {
      return succeeded;
    } else {
      return succeeded ? FlashResultAs<Result>(result) : std::nullopt;
    }
  }
};

template <typename T>
using FlashGetter = FlashMember<T(), DISPATCH_PROPERTYGET>;

template <typename T>
using FlashSetter = FlashMember<void(T), DISPATCH_PROPERTYPUT>;

}  // namespace tolvex
