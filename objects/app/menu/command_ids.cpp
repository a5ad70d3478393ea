#include "objects/app/menu/command_ids.h"

#include "engine/runtime/atoms.h"
#include "objects/host/script_menu_ids.h"

namespace tolvex {
namespace {

// The lower ids form chains, one for each hash value. The upper ones are for when a chain is full.
// The last id of either range is never used.
constexpr unsigned kChainCount = 191;
constexpr unsigned kLastChainedId = 53999;

}  // namespace

std::optional<unsigned> ChooseCommandId(std::string_view command,
                                        const std::function<bool(unsigned)>& is_taken) {
  const unsigned first = kFirstScriptMenuId + StringHash(command) % kChainCount;
  for (unsigned id = first; id < kLastChainedId; id += kChainCount) {
    if (!is_taken(id)) return id;
  }
  for (unsigned id = kLastChainedId + 1; id < kLastScriptMenuId; ++id) {
    if (!is_taken(id)) return id;
  }
  return std::nullopt;
}

}  // namespace tolvex
