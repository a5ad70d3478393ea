// The code of declarations, branches and loops.
#include "engine/compiler/generator.h"

namespace tolvex {
namespace {

using namespace syntax;
using enum Opcode;

// Looks through further labels: both labels of "a: b: while (...)" name the loop.
bool IsLoop(Node statement) {
  while (const auto* labelled = statement->as<Labelled>()) statement = labelled->statement;
  return statement->is<While, DoWhile, For, ForIn>();
}

}  // namespace

void Generator::generate(const ExpressionStatement& statement) {
  generateNode(statement.expression);
  emit(kPop);
}

void Generator::generate(const Block& block) {
  const auto scope = scopes_.pushScope();
  generateAll(block.statements);
}

void Generator::generate(const Var& var) {
  for (const Declarator& declarator : var.declarators) {
    if (!var.global) {
      declareLocal(declarator);
    } else if (declarator.initial_value) {
      generateNode(declarator.initial_value);
      emitName(kSetGlobal, declarator.name);
    }
  }
}

// Gives the variable's slot. Its initial value already sees it.
int Generator::declareLocal(const Declarator& declarator) {
  const int slot = scopes_.bindLocal(declarator.name);
  if (declarator.initial_value) {
    generateNode(declarator.initial_value);
    emit(kSetLocal, slot);
  }
  return slot;
}

// The inner function becomes a property of the outer one.
void Generator::generate(const NestedFunction& declaration) {
  const Function& inner = tree_.functions[declaration.index];
  emitName(kGetGlobal, inner.internal_name);
  emitName(kGetGlobal, function_name_);
  emitName(kSetProp, inner.declared_name);
}

void Generator::generate(const If& statement) {
  std::vector<Label> ends;
  for (const If::Branch& branch : statement.branches) ends.push_back(generateBranch(branch));
  generateNode(statement.else_part);
  for (; !ends.empty(); ends.pop_back()) place(ends.back());
}

// The alternative is to follow, and after it the label that this gives.
Label Generator::generateBranch(const If::Branch& branch) {
  const ScopedValue line(line_, branch.line);
  const Label otherwise = newLabel(), done = newLabel();
  generateNode(branch.condition);
  emitJumpIf(false, branch.condition, otherwise);
  generateNode(branch.then_part);
  emit(kJump, done);
  place(otherwise);
  return done;
}

void Generator::generateInContext(const LoopContext& context, Node body) {
  contexts_.push_back(context);
  generateNode(body);
  contexts_.pop_back();
}

void Generator::generate(const While& loop) {
  const Label test = newLabel(), done = newLabel();
  place(test);
  generateNode(loop.condition);
  emitJumpIf(false, loop.condition, done);
  generateInContext({.break_label = done, .continue_label = test}, loop.body);
  emit(kJump, test);
  place(done);
}

void Generator::generate(const DoWhile& loop) {
  const Label body = newLabel(), test = newLabel(), done = newLabel();
  place(body);
  generateInContext({.break_label = done, .continue_label = test}, loop.body);
  place(test);
  generateNode(loop.condition);
  emitJumpIf(true, loop.condition, body);
  place(done);
}

void Generator::generate(const For& loop) {
  const auto scope = scopes_.pushScopeIf(!loop.declarators.empty());
  for (const Declarator& declarator : loop.declarators) declareLocal(declarator);
  if (loop.initializer) generate(ExpressionStatement{loop.initializer});

  const Label test = newLabel(), update = newLabel(), done = newLabel();
  place(test);
  if (loop.condition) {
    generateNode(loop.condition);
    emitJumpIf(false, loop.condition, done);
  } else {
    emit(kPushTrue);
    emit(kJumpIfClear, done);
  }
  generateInContext({.break_label = done, .continue_label = update}, loop.body);
  place(update);
  if (loop.update) generate(ExpressionStatement{loop.update});
  emit(kJump, test);
  place(done);
}

void Generator::generate(const ForIn& loop) {
  constexpr int kHeldCells = 2;
  const auto scope = scopes_.pushScopeIf(!loop.target);
  const int slot = loop.target ? 0 : declareLocal(loop.declarators.front());
  generateNode(loop.object);
  emit(kDup);
  emit(kPush0);
  emit(kSwap);
  emit(kPush0);

  const Label fetch = newLabel(), advance = newLabel(), exhausted = newLabel(), done = newLabel();
  place(fetch);  // [object position object position]
  emit(kEnumNext);
  emit(kJumpIfClear, exhausted);  // [object position item]
  if (loop.target) {
    genStore(loop.target);
  } else {
    emit(kSetLocal, slot);
  }
  generateInContext({.break_label = done, .continue_label = advance, .held_cells = kHeldCells},
                    loop.body);

  place(advance);  // [object position]
  emit(kPush1);
  emit(kAdd);
  emit(kDup);
  emit(kRotate, -3);  // [position position object]
  emit(kDup);
  emit(kRotate, 4);  // [object position position object]
  emit(kSwap);
  emit(kJump, fetch);

  place(exhausted);
  emit(kPop);
  place(done);
  emit(kDrop, kHeldCells);
}

void Generator::generate(const With& with) {
  generateNode(with.object);
  emit(kPushWith);
  const ScopedValue inside(inside_with_, true);
  ++contexts_.back().with_count;
  generateNode(with.body);
  --contexts_.back().with_count;
  emit(kPopWith, 1);
}

// A labelled statement that is no loop can be continued too, by name: it starts again.
void Generator::generate(const Labelled& labelled) {
  const Label start = newLabel(), done = newLabel();
  place(start);
  generateInContext({.break_label = done,
                     .continue_label = start,
                     .name = labelled.label,
                     .names_a_loop = IsLoop(labelled.statement)},
                    labelled.statement);
  place(done);
}

// The discriminant stays on the stack throughout. Each clause is its test, then its body. A failed
// test goes to the next case's test, and the last one to the default clause, wherever that stands.
void Generator::generate(const Switch& statement) {
  const std::vector<Switch::Clause>& clauses = statement.clauses;
  const Label done = newLabel();
  Label no_case_left = done;
  std::vector<Label> tests, bodies;
  for (const Switch::Clause& clause : clauses) {
    tests.push_back(newLabel());
    bodies.push_back(newLabel());
    if (!clause.test) no_case_left = tests.back();
  }
  bodies.push_back(done);
  const auto test_after = [&](size_t i) {
    do {
      ++i;
    } while (i < clauses.size() && !clauses[i].test);
    return i < clauses.size() ? tests[i] : no_case_left;
  };

  generateNode(statement.discriminant);
  contexts_.push_back({.break_label = done, .held_cells = 1});
  for (size_t i = 0; i < clauses.size(); ++i) {
    const Switch::Clause& clause = clauses[i];
    line_ = clause.line;
    if (i == 0 && !clause.test && clauses.size() > 1) emit(kJump, test_after(i));
    if (i > 0 || !clause.test) place(tests[i]);
    if (clause.test) {
      emit(kDup);
      generateNode(clause.test);
      emit(kStrictEq);
      emit(kJumpIfClear, test_after(i));
    }
    if (i > 0) place(bodies[i]);
    generateAll(clause.statements);
    line_ = clause.end_line;
    emit(kJump, bodies[i + 1]);
  }
  contexts_.pop_back();

  line_ = statement.end_line;
  place(done);
  emit(kPop);
}

}  // namespace tolvex
