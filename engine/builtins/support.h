// Small things that several of the built-in classes need.
#pragma once

#include <string>
#include <string_view>

#include "base/bytes.h"
#include "engine/builtins/text/units.h"
#include "engine/runtime/host_members.h"

namespace tolvex {

inline constexpr size_t kMaxStringLength = kMaxBlockSize / sizeof(char16_t);

// The valueOf of a class whose values are their own primitives.
inline ScriptValue GiveReceiver(HostCall& call) {
  return call.receiver();
}

// The argument as a string. The view ends when a script runs, as the next conversion may do.
inline std::u16string_view ArgumentText(HostCall& call, int index) {
  return StringUnits(ValueToString(call.ctx, call.arg(index)));
}

// Raises "Out of memory" as soon as the text would be too long for a string.
inline void AppendText(EngineContext& ctx, std::u16string& text, std::u16string_view piece,
                       uint64_t times = 1) {
  if (piece.empty()) return;
  const std::optional<size_t> added = CheckedProduct(times, piece.size());
  if (!added || *added > kMaxStringLength - text.size()) RaiseOutOfMemory(ctx);
  for (; times > 0; --times) text += piece;
}

}  // namespace tolvex
