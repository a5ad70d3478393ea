// Event-sink maps: tables that say which method of a window handles which event of its controls.
//
//   std::span<const EventEntry> CViewer::GetEventSinkMap() const {
//     static constexpr EventEntry kEntries[] = {
//         MapEvent<&CViewer::OnTitleChange>(kBrowserId, DISPID_TITLECHANGE),
//     };
//     return kEntries;
//   }
//
// A handler's parameters are ANSI strings, integers or booleans, and the event's arguments are
// converted to them. An event whose arguments do not fit is refused.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <string_view>
#include <type_traits>

#include "framework/com.h"
#include "framework/message_map.h"

namespace tolvex {

struct EventEntry {
  UINT control_id;
  DISPID event;
  HRESULT (*call)(CCmdTarget& target, DISPPARAMS& arguments);
};

namespace detail {

template <typename Parameter>
using EventValue = std::conditional_t<std::is_convertible_v<Parameter, std::string_view>,
                                      std::string, std::decay_t<Parameter>>;

template <typename Value>
bool ReadEventArgument(DISPPARAMS& arguments, UINT position, Value& value) {
  constexpr VARTYPE kType = std::is_integral_v<Value> ? VT_I4 : VT_BSTR;
  Variant argument;
  UINT culprit = 0;
  if (FAILED(DispGetParam(&arguments, position, kType, &argument, &culprit))) return false;
  if constexpr (kType == VT_I4) {
    value = static_cast<Value>(argument.lVal);
  } else {
    value = Utf16ToAnsi(BstrUnits(argument.bstrVal));
  }
  return true;
}

template <typename Class, typename... Parameters>
HRESULT CallEventHandler(Class& owner, void (Class::*method)(Parameters...),
                         DISPPARAMS& arguments) {
  if (arguments.cArgs < sizeof...(Parameters)) return DISP_E_BADPARAMCOUNT;
  const auto read_and_call = [&](auto... values) -> HRESULT {
    [[maybe_unused]] UINT position = 0;
    if (!(ReadEventArgument(arguments, position++, values) && ...)) return DISP_E_TYPEMISMATCH;
    (owner.*method)(values...);
    return S_OK;
  };
  return read_and_call(EventValue<Parameters>()...);
}

}  // namespace detail

template <auto kMethod>
constexpr EventEntry MapEvent(UINT control_id, DISPID event) {
  return {control_id, event, [](CCmdTarget& target, DISPPARAMS& arguments) {
            return detail::CallEventHandler(detail::OwnerOf<kMethod>(target), kMethod, arguments);
          }};
}

}  // namespace tolvex
