/*
 * Resolves names through a stack of scopes, and works out how many local slots a list of
 * statements needs. A lookup goes from the innermost scope outwards, while binding touches the
 * innermost alone. The count walks the syntax tree, adds up what is held to the end of the scope,
 * and takes the maximum over inner scopes, whose slots are free again when they end.
 */
#include "engine/compiler/scopes.h"

#include <algorithm>

namespace tolvex {
namespace {

using namespace syntax;

// The slots of some statements that share one scope.
struct SlotNeeds {
  void add(const NodeList& statements) {
    for (const Node statement : statements) add(statement);
  }

  void add(Node statement) {
    if (statement) std::visit([this](const auto& form) { addForm(form); }, statement->form);
  }

  void addForm(const Var& var) { own += var.global ? 0 : std::ssize(var.declarators); }
  // Blocks that follow one another share slots, so the largest counts: var a; { var b, c; } { var
  // d; } needs 1 + 2 = 3.
  void addForm(const Block& block) { nested = std::max(nested, CountLocalSlots(block.statements)); }
  void addForm(const While& loop) { add(loop.body); }
  void addForm(const DoWhile& loop) { add(loop.body); }
  void addForm(const For& loop) { addLoop(loop.declarators, loop.body); }
  void addForm(const ForIn& loop) { addLoop(loop.declarators, loop.body); }
  void addForm(const With& with) { add(with.body); }
  void addForm(const Labelled& labelled) { add(labelled.statement); }
  void addForm(const auto& /*declares_nothing*/) {}

  void addForm(const If& statement) {
    for (const If::Branch& branch : statement.branches) add(branch.then_part);
    add(statement.else_part);
  }

  void addForm(const Switch& statement) {
    for (const Switch::Clause& clause : statement.clauses) add(clause.statements);
  }

  void addForm(const Try& statement) {
    add(statement.body);
    own += std::ssize(statement.catches);
    for (const Try::Catch& clause : statement.catches) add(clause.body);
    add(statement.finally_part);
  }

  void addLoop(const std::vector<Declarator>& variables, Node body) {
    SlotNeeds inside;
    inside.add(body);
    // What the body holds outlives the loop, but the loop's variables end with it and sit beside
    // the body's inner scopes: for (var i;;) { var x; } adds nothing to own and makes nested 1 + 1
    // = 2.
    own += inside.own;
    nested = std::max<int>(nested, std::ssize(variables) + inside.nested);
  }

  int own = 0;     // held to the end of the scope
  int nested = 0;  // the most that any one inner scope needs on top of those
};

}  // namespace

const Binding* Scopes::lookupName(const std::string& name) const {
  for (auto scope = stack_.rbegin(); scope != stack_.rend(); ++scope) {
    const auto found = scope->bindings.find(name);
    if (found != scope->bindings.end()) return &found->second;
  }
  return nullptr;
}

const Binding& Scopes::bindName(const std::string& name, Binding binding) {
  Binding& bound = stack_.back().bindings.try_emplace(name, binding).first->second;
  // try_emplace leaves an existing binding alone, so a name bound again with the same kind keeps
  // its first binding, and another kind replaces it.
  if (bound.kind != binding.kind) bound = binding;
  return bound;
}

int CountLocalSlots(const NodeList& statements) {
  SlotNeeds needs;
  needs.add(statements);
  return needs.own + needs.nested;
}

}  // namespace tolvex
