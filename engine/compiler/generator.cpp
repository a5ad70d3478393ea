#include "engine/compiler/generator.h"

#include <algorithm>

#include "engine/runtime/function.h"

namespace tolvex {
namespace {

using enum Opcode;

constexpr int kArgumentCountCell = 1;
constexpr int kFirstArgumentCell = 2;
constexpr int kMaxLocalSlots = INT16_MAX;

// The target of "+=" or "++" is generated twice, so each one nested in such a target doubles the
// code. No real program comes near this budget, and it keeps a line of source from filling memory.
size_t VisitBudget(const SyntaxTree& tree) {
  return 8 * tree.nodes.size() + 20'000;
}

}  // namespace

Generator::Generator(const SyntaxTree& tree, Diagnostics& diagnostics, Assembly& assembly)
    : tree_(tree),
      diagnostics_(diagnostics),
      assembly_(assembly),
      visits_left_(VisitBudget(tree)) {}

void Generator::generateProgram() {
  for (const syntax::Function& function : tree_.functions) generateFunctionBody(function);
  if (!tree_.statements.empty()) generateMain();
}

void Generator::generateFunctionBody(const syntax::Function& function) {
  assembly_.functions.push_back({function.internal_name});
  function_name_ = function.internal_name;
  line_ = function.line;

  const auto scope = scopes_.pushScope();
  int cells = kFirstArgumentCell;
  for (const std::string& parameter : function.parameters) scopes_.bindArgument(parameter, cells++);
  if (cells > kMaxByteOperand) diagnostics_.error(line_, "too many formal parameters");

  emit(kGetArg, kArgumentCountCell);
  emit(kInc2);
  emit(kPadArgs, cells);
  reserveLocals(CountLocalSlots(function.body) + (function.uses_arguments ? 1 : 0));
  if (function.uses_arguments) generateArgumentsObject(function);

  generateAll(function.body);
  if (!function.body.empty()) line_ = function.body.back()->line;
  emit(kPushUndefined);
  emit(kReturn);
}

// A plain object with a copy of each argument, "length" and "callee".
void Generator::generateArgumentsObject(const syntax::Function& function) {
  const int slot = scopes_.bindLocal("arguments");
  emitNewObject();
  emit(kSetLocal, slot);

  const Label next = newLabel(), done = newLabel();
  emit(kPush0);
  place(next);  // [i]
  emit(kDup);
  emit(kGetArg, kArgumentCountCell);
  emit(kGe);
  emit(kJumpIfSet, done);
  emit(kDup);
  emit(kDup);
  emit(kInc2);
  emit(kArgAt);  // [i i argument]
  emit(kSwap);
  emit(kGetLocal, slot);
  emit(kSwap);  // [i argument object i]
  emit(kSetElem);
  emit(kInc);
  emit(kJump, next);

  place(done);  // [count]
  emit(kGetLocal, slot);
  emitName(kSetProp, "length");
  emitName(kGetGlobal, function.internal_name);
  emit(kGetLocal, slot);
  emitName(kSetProp, "callee");
}

// The loader ends the body, and what is then on top of the stack is the program's result: the value
// that the last statement would have thrown away, if there is one.
void Generator::generateMain() {
  assembly_.functions.push_back({std::string(kMainFunctionName)});
  line_ = tree_.statements.front()->line;
  reserveLocals(CountLocalSlots(tree_.statements));
  generateAll(tree_.statements);

  InstructionList& code = current().code;
  line_ = tree_.statements.back()->line;
  if (!code.empty() && code.back().is(kPop)) {
    code.pop_back();
  } else {
    emit(kPushUndefined);
  }
}

void Generator::reserveLocals(int count) {
  if (count > kMaxLocalSlots) diagnostics_.error(line_, "too many local variables");
  if (count > 0) emit(kReserve, count);
}

// Null generates nothing.
void Generator::generateNode(Node node) {
  if (!node) return;
  if (visits_left_-- == 0) diagnostics_.error(node->line, "expression too complex");
  const NestingLevel level(depth_, diagnostics_, node->line);
  const ScopedValue line(line_, node->line);
  std::visit([this](const auto& form) { generate(form); }, node->form);
}

void Generator::generateAll(const syntax::NodeList& nodes) {
  for (const Node node : nodes) generateNode(node);
}

void Generator::emit(Opcode opcode, int32_t operand) {
  current().code.push_back({opcode, operand, line_});
}

void Generator::emitName(Opcode opcode, std::string_view name) {
  emit(opcode, assembly_.constants.internName(name));
}

// For an instruction that removes `count` of something: as many as that takes, which may be none.
void Generator::emitCounted(Opcode opcode, int count) {
  for (; count > 0; count -= kMaxByteOperand) emit(opcode, std::min(count, kMaxByteOperand));
}

void Generator::emitInteger(int32_t value) {
  constexpr Opcode kSmallIntegers[] = {kPush0, kPush1, kPush2, kPush3};
  if (value >= 0 && value < std::ssize(kSmallIntegers)) {
    emit(kSmallIntegers[value]);
  } else {
    emit(kPushInt, value);
  }
}

// The value of `condition` is on the stack.
void Generator::emitJumpIf(bool truth, Node condition, Label target) {
  if (condition->yieldsBoolean()) {
    emit(truth ? kJumpIfSet : kJumpIfClear, target);
  } else {
    emit(truth ? kJumpIfTrue : kJumpIfFalse, target);
  }
}

// [arguments... count constructor] to [object]
void Generator::emitNew(int argument_count) {
  emit(kNew);
  emit(kSwap);
  emitCounted(kCollapse, argument_count + 2);
}

void Generator::emitNewObject() {
  emit(kPush0);
  emitName(kGetGlobal, "Object");
  emitNew(0);
}

}  // namespace tolvex
