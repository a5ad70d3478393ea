// Properties that stand for a word of the live options, or for one bit of such a word.
//
// `kApply` runs after each store, to make the window follow.
#pragma once

#include "engine/runtime/host_members.h"
#include "objects/host/class_host.h"

namespace tolvex {

inline uint32_t& LiveWord(ScriptClassHost& host, uint32_t AppearanceOptions::*word) {
  return host.Options().appearance.*word;
}
inline uint32_t& LiveWord(ScriptClassHost& host, uint32_t SizeAndPositionOptions::*word) {
  return host.Options().size_and_position.*word;
}
inline uint32_t& LiveWord(ScriptClassHost& host, uint32_t InteractionOptions::*word) {
  return host.Options().interaction.*word;
}
inline uint32_t& LiveWord(ScriptClassHost& host, uint32_t BehaviourOptions::*word) {
  return host.Options().behaviour.*word;
}

inline void StoreBits(uint32_t& word, uint32_t bits, bool set) {
  word = set ? word | bits : word & ~bits;
}

// For an option that is looked at whenever it matters.
inline void ApplyNothing(ScriptClassHost&) {}

// Ignores a value that is no integer.
template <auto kWord, auto kApply = ApplyNothing>
constexpr Member WordProperty(const char* name) {
  return StaticProperty(
      name, [](HostCall& call) { return Integer(LiveWord(HostOf(call.ctx), kWord)); },
      [](HostCall& call) {
        const std::optional<int32_t> value = call.int32(0);
        if (!value) return;
        ScriptClassHost& host = HostOf(call.ctx);
        LiveWord(host, kWord) = *value;
        kApply(host);
      });
}

// Takes the truth of any value.
template <auto kWord, auto kApply = ApplyNothing>
constexpr Member FlagProperty(const char* name, uint32_t bit) {
  return StaticProperty(
      name, [](HostCall& call) { return Boolean(LiveWord(HostOf(call.ctx), kWord) & call.key()); },
      [](HostCall& call) {
        ScriptClassHost& host = HostOf(call.ctx);
        StoreBits(LiveWord(host, kWord), call.key(), call.toBoolean(0));
        kApply(host);
      },
      bit);
}

}  // namespace tolvex
