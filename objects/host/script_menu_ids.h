// The command ids of the menu items that scripts make. The projector hands each command in this
// range to the menu hooks of ScriptClassHooks, and no resource of its own uses one.
#pragma once

namespace tolvex {

inline constexpr unsigned kFirstScriptMenuId = 47000;
inline constexpr unsigned kLastScriptMenuId = 56999;

}  // namespace tolvex
