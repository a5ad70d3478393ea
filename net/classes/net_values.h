// What the network classes share in passing texts, addresses and reports to and from scripts.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/runtime/host_members.h"
#include "net/inet/ipv4_address.h"

namespace tolvex {

// An index from 0 into `elements`. Null when the first argument is no such integer.
template <typename Element>
const Element* ElementArgument(const HostCall& call, const std::vector<Element>& elements) {
  const auto index = call.integer(0);
  return index && *index >= 0 && *index < std::ssize(elements) ? &elements[*index] : nullptr;
}

inline ScriptValue NewAddressArray(EngineContext& ctx, std::span<const Ipv4Address> addresses) {
  const ScriptValue array = NewArrayValue(ctx);
  for (const Ipv4Address& address : addresses) {
    ArrayAppend(ctx, array, AnsiToStringValue(ctx, DottedText(address)));
  }
  return array;
}

// Calls handler(code, text) and tells whether to go on. Without a handler the answer is yes.
inline bool ReportToHandler(const ScriptHandler& handler, int code, std::string_view text) {
  if (!handler) return true;
  const ScriptValue message = AnsiToStringValue(*handler.context(), text);
  return ValueToBoolean(handler.call(Null(), {Integer(code), message}).value_or(Undefined()));
}

}  // namespace tolvex
