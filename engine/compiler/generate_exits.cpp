// The code of statements that leave others early, and of try, which intercepts some of them.
//
// Only an exception runs a finally part on its way out. break, continue and return skip it.
#include <utility>

#include "engine/compiler/generator.h"

namespace tolvex {

using namespace syntax;
using enum Opcode;

void Generator::generate(const Break& statement) {
  for (size_t i = contexts_.size(); i-- > 0;) {
    const LoopContext& context = contexts_[i];
    if (statement.label.empty() ? !context.break_label : context.name != statement.label) continue;
    leaveContextsInside(i);
    return emit(kJump, *context.break_label);
  }
  diagnostics_.error(tree_.last_line, "invalid break");
}

void Generator::generate(const Continue& statement) {
  for (size_t i = contexts_.size(); i-- > 0;) {
    // Without a label this finds the innermost loop, because a loop's own context has no name.
    if (!contexts_[i].continue_label || contexts_[i].name != statement.label) continue;
    while (contexts_[i].names_a_loop) ++i;
    leaveContextsInside(i);
    return emit(kJump, *contexts_[i].continue_label);
  }
  diagnostics_.error(tree_.last_line, "invalid continue");
}

// Undoes everything that was begun since the body of contexts_[target] was entered.
void Generator::leaveContextsInside(size_t target) {
  int with_count = 0, try_count = 0;
  for (size_t i = target; i < contexts_.size(); ++i) {
    with_count += contexts_[i].with_count;
    try_count += contexts_[i].try_count;
  }
  emitCounted(kPopWith, with_count);
  emitCounted(kPopTry, try_count);

  int cells = 0;
  for (size_t i = contexts_.size() - 1; i > target; --i) {
    cells += contexts_[i].held_cells;
    if (!contexts_[i].is_finally) continue;
    // Only the flag on top knows whether an exception lies under it.
    dropCells(std::exchange(cells, 0));
    const Label dropped = newLabel();
    emit(kJumpIfClear, dropped);
    emit(kPop);
    place(dropped);
  }
  dropCells(cells);
}

void Generator::dropCells(int count) {
  if (count == 1) {
    emit(kPop);
  } else {
    emitCounted(kDrop, count);
  }
}

// Cells and with-scopes go with the frame, but try frames are not part of it. They are popped last,
// so that they still catch what the value's expression throws.
void Generator::generate(const Return& statement) {
  if (statement.value) {
    generateNode(statement.value);
  } else {
    emit(kPushUndefined);
  }
  int try_count = 0;
  for (const LoopContext& context : contexts_) try_count += context.try_count;
  emitCounted(kPopTry, try_count);
  emit(kReturn);
}

void Generator::generate(const Throw& statement) {
  generateNode(statement.value);
  emit(kThrow);
}

void Generator::generate(const Try& statement) {
  const Label handler = newLabel(), finally = newLabel(), done = newLabel();
  generateProtected(statement.body, handler);
  line_ = statement.body_end_line;
  emit(kPushFalse);
  emit(kJump, finally);

  place(handler);  // [exception]
  if (!statement.catches.empty()) generateCatchClauses(statement, finally);
  emit(kPushTrue);

  place(finally);  // [false], or [exception true]
  generateInContext({.is_finally = true}, statement.finally_part);
  line_ = statement.end_line;
  emit(kJumpIfClear, done);
  emit(kThrow);
  place(done);
}

// The optimiser relies on every handler standing after the code that it protects.
void Generator::generateProtected(Node node, Label handler) {
  emit(kPushTry, handler);
  ++contexts_.back().try_count;
  generateNode(node);
  --contexts_.back().try_count;
  emit(kPopTry, 1);
}

// Entered with [exception]. Jumps to `finally`, unless a clause throws: that runs off the end here,
// with the new exception in place of the old.
void Generator::generateCatchClauses(const Try& statement, Label finally) {
  const Label clause_threw = newLabel(), tried_all = newLabel(), handled = newLabel();
  emit(kPushFalse);
  emit(kSwap);  // [handled exception]
  emit(kPushTry, clause_threw);

  contexts_.push_back({.held_cells = 2, .try_count = 1});
  Label entry = newLabel();
  for (const Try::Catch& clause : statement.catches) {
    place(entry);
    entry = &clause == &statement.catches.back() ? tried_all : newLabel();
    generateCatchClause(clause, entry);
    emit(kJump, tried_all);
  }
  contexts_.pop_back();

  line_ = statement.catches_end_line;
  place(tried_all);
  emit(kPopTry, 1);
  emit(kSwap);
  emit(kJumpIfSet, handled);
  emit(kPushTrue);
  emit(kJump, finally);

  place(handled);
  emit(kPop);
  emit(kPushFalse);
  emit(kJump, finally);

  place(clause_threw);  // [handled exception new_exception]
  emit(kCollapse, 2);
}

void Generator::generateCatchClause(const Try::Catch& clause, Label next_clause) {
  line_ = clause.line;
  const auto scope = scopes_.pushScope();
  emit(kDup);
  emit(kSetLocal, scopes_.bindLocal(clause.variable));

  const Label matched = newLabel();
  if (clause.guard) {
    const Label guard_threw = newLabel();
    generateProtected(clause.guard, guard_threw);
    emitJumpIf(false, clause.guard, next_clause);
    emit(kJump, matched);
    place(guard_threw);  // which counts as false
    emit(kPop);
    emit(kJump, next_clause);
  }

  place(matched);
  emit(kSwap);
  emit(kPop);
  emit(kPushTrue);
  emit(kSwap);  // [true exception]
  generateNode(clause.body);
}

}  // namespace tolvex
