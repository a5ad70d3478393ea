// Interned names. An atom lasts as long as its engine, and brings a global variable with it.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/value.h"

namespace tolvex {

// Every engine interns these first, in this order.
inline constexpr AtomIndex kProtoAtom = 0;
inline constexpr AtomIndex kPrototypeAtom = 1;
inline constexpr AtomIndex kToSourceAtom = 2;
inline constexpr AtomIndex kToStringAtom = 3;
inline constexpr AtomIndex kValueOfAtom = 4;

struct Atom {
  const Atom* next;  // in its bucket
  std::string name;
  AtomIndex index;
};

struct AtomTable {
  std::array<const Atom*, 256> buckets{};
  std::deque<Atom> atoms;                  // by index; a deque never moves them
  const std::string unknown_name = "???";  // of a number that no atom has
};

// The order in which for-in lists an object's names depends on this very function.
constexpr uint32_t StringHash(std::string_view bytes) {
  uint32_t hash = 0;
  for (const unsigned char byte : bytes) hash = (hash >> 7) ^ (hash >> 16) ^ byte ^ (hash << 5);
  return hash;
}

AtomIndex InternAtom(EngineContext& ctx, std::string_view name);
std::optional<AtomIndex> FindAtom(const EngineContext& ctx, std::string_view name);

// "???" for a number that no atom has.
const std::string& AtomName(const EngineContext& ctx, AtomIndex atom);

ScriptValue GetGlobal(const EngineContext& ctx, std::string_view name);
void SetGlobal(EngineContext& ctx, std::string_view name, ScriptValue value);

}  // namespace tolvex
