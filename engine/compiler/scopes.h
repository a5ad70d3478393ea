// Which argument cell or local slot a name stands for, and how many slots a body needs.
//
// A name is bound from its declaration to the end of the block, loop or catch clause around it.
// Scopes that follow one another use the same slots.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/scope.h"
#include "engine/compiler/syntax_tree.h"

namespace tolvex {

struct Binding {
  enum class Kind { kArgument, kLocal };
  Kind kind;
  int slot;
};

class Scopes {
 public:
  // The new scope lasts as long as the result.
  auto pushScopeIf(bool wanted) {
    const size_t depth = stack_.size();
    if (wanted) stack_.push_back({.next_slot = stack_.back().next_slot});
    return ScopeExit([this, depth] { stack_.resize(depth); });
  }
  auto pushScope() { return pushScopeIf(true); }

  void bindArgument(const std::string& name, int cell) {
    bindName(name, {Binding::Kind::kArgument, cell});
  }

  // Gives the variable's slot. A local that is declared again in its scope stays where it is.
  int bindLocal(const std::string& name) {
    return bindName(name, {Binding::Kind::kLocal, stack_.back().next_slot++}).slot;
  }

  // Null for a global.
  const Binding* lookupName(const std::string& name) const;

 private:
  struct Scope {
    int next_slot = 0;
    std::unordered_map<std::string, Binding> bindings;
  };

  const Binding& bindName(const std::string& name, Binding binding);

  std::vector<Scope> stack_{1};
};

// At least as many slots as Scopes hands out at once while these statements are generated.
int CountLocalSlots(const syntax::NodeList& statements);

}  // namespace tolvex
