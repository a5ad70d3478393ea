// Passing a script's call on to a member of the Flash control. The wrapper's signature says which
// arguments the script must give and what it gets back.
#pragma once

#include <utility>

#include "engine/runtime/host_call.h"
#include "objects/host/flash_calls.h"

namespace tolvex {
namespace forwarding {

// Nothing is converted, but that an integer will do for a boolean.
template <typename T>
std::optional<T> Argument(const HostCall& call, int index) {
  const ScriptValue value = call.arg(index);
  if constexpr (std::is_same_v<T, long>) {
    return call.int32(index);
  } else if constexpr (std::is_same_v<T, double>) {
    return value.isDouble() ? std::optional(value.number) : std::nullopt;
  } else if constexpr (std::is_same_v<T, bool>) {
    return value.isInteger() ? value.integer != 0 : call.boolean(index);
  } else {
    return call.units(index);
  }
}

inline ScriptValue Result(const HostCall&, bool succeeded) {
  return Boolean(succeeded);
}
inline ScriptValue Result(const HostCall&, std::optional<bool> answer) {
  return Boolean(answer.value_or(false));
}
// The key beside the member in the class's table is the integer that stands for failure.
inline ScriptValue Result(const HostCall& call, std::optional<long> answer) {
  return Integer(answer.value_or(call.key()));
}
inline ScriptValue Result(const HostCall&, std::optional<double> answer) {
  return answer ? Double(*answer) : Undefined();
}
inline ScriptValue Result(const HostCall& call, const std::optional<std::u16string>& answer) {
  return answer ? call.string(*answer) : Undefined();
}

template <typename Answer, typename... Parameters, WORD kKind>
ScriptValue Call(HostCall& call, IDispatch* flash,
                 FlashMember<Answer(Parameters...), kKind> member) {
  const auto call_if_all_fit = [&](const std::optional<Parameters>&... arguments) {
    return (arguments.has_value() && ...) ? Result(call, member(flash, *arguments...))
                                          : Undefined();
  };
  return [&]<size_t... kIndex>(std::index_sequence<kIndex...>) {
    return call_if_all_fit(Argument<Parameters>(call, kIndex)...);
  }
  (std::index_sequence_for<Parameters...>());
}

}  // namespace forwarding

// With arguments that do not fit, the control is not called and the result is undefined.
template <const auto& kWrapper>
ScriptValue Forward(HostCall& call, IDispatch* flash) {
  return forwarding::Call(call, flash, kWrapper);
}

}  // namespace tolvex
