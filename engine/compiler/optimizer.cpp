#include "engine/compiler/optimizer.h"

#include <iterator>
#include <optional>
#include <vector>

namespace tolvex {
namespace {

using enum Opcode;
using Position = InstructionList::iterator;

// How many cells at the top of the stack an instruction touches, if only to look at them or to
// reorder them. Nothing for one that the search for a needless copy must not pass.
std::optional<int> CellsTouchedBy(const Instruction& instruction) {
  if (instruction.is_label) return std::nullopt;
  // clang-format off
  switch (instruction.opcode) {
    case kPush0: case kPush1: case kPush2: case kPush3: case kPushInt: case kPushConst:
    case kPushUndefined: case kPushNull: case kPushFalse: case kPushTrue:
    case kGetLocal: case kGetArg: case kGetGlobal: case kGetName:
      return 0;
    case kPop: case kSetLocal: case kSetArg: case kSetGlobal: case kSetName:
    case kNot: case kNeg: case kTypeof: case kGetProp: case kDeleteProp: case kDeleteName:
    case kReleaseLocal: case kReleaseArg: case kReleaseGlobal:
      return 1;
    case kAdd: case kSub: case kMul: case kDiv: case kMod: case kShl: case kShr: case kUshr:
    case kBitAnd: case kBitOr: case kBitXor: case kEq: case kNe: case kStrictEq: case kStrictNe:
    case kLt: case kGt: case kLe: case kGe: case kGetElem: case kDeleteElem: case kSetProp:
    case kSwap:
    case kCallName:  // its arguments count at the COLLAPSE that follows
      return 2;
    case kSetElem:
      return 3;
    case kCollapse:
      return instruction.operand + 1;
    default:
      return std::nullopt;
  }
  // clang-format on
}

// The POP that throws away the value which `dup` copied, provided that nothing in between touches
// that value. Then the code in between can as well use the value itself. Otherwise `end`.
Position FindPopOfOriginal(Position dup, Position end) {
  int cells_above = 1;
  for (Position at = std::next(dup); at != end;) {
    const Instruction& passed = *at++;
    const std::optional<int> touched = CellsTouchedBy(passed);
    if (!touched || *touched > cells_above) break;
    cells_above += passed.is(kCollapse) ? -passed.operand : InfoOf(passed.opcode).stack_effect;
    if (cells_above == 0 && at != end && at->is(kPop)) return at;
  }
  return end;
}

// The rewriting functions return what then stands at `at`.
Position RemoveNeedlessCopy(InstructionList& code, Position at) {
  if (!at->is(kDup)) return at;
  const Position pop = FindPopOfOriginal(at, code.end());
  if (pop == code.end()) return at;
  code.erase(pop);
  return code.erase(at);
}

Position MergeWithNext(InstructionList& code, Position at) {
  const Position next = std::next(at);
  if (next == code.end()) return at;

  if (at->is(kCollapse) && next->is(kPop) && at->operand < kMaxByteOperand) {
    *at = {kDrop, at->operand + 1, at->line};
    code.erase(next);
    return at;
  }

  const bool jumps_if_true = next->is(kJumpIfTrue) || next->is(kJumpIfSet);
  const bool jumps_if_false = next->is(kJumpIfFalse) || next->is(kJumpIfClear);
  if ((at->is(kPushTrue) || at->is(kPushFalse)) && (jumps_if_true || jumps_if_false)) {
    if (at->is(kPushTrue) != jumps_if_true) return code.erase(at, std::next(next));
    *at = {kJump, next->operand, at->line};
    code.erase(next);
  }
  return at;
}

// True when it removed anything. `references` counts the jumps to each label, and is kept true.
bool SweepUnreachableCode(InstructionList& code, std::vector<int>& references) {
  const size_t size_before = code.size();
  bool reachable = true;
  for (Position at = code.begin(); at != code.end();) {
    const Position next = std::next(at);
    const bool jumps_to_next =
        at->is(kJump) && next != code.end() && next->is_label && next->operand == at->operand;
    const bool needed = at->is_label ? references[at->operand] > 0 : reachable && !jumps_to_next;
    if (needed) {
      reachable = !at->is(kJump) && !at->is(kReturn);
    } else {
      if (at->isJump()) --references[at->operand];
      code.erase(at);
    }
    at = next;
  }
  return code.size() < size_before;
}

}  // namespace

void Optimize(Assembly& assembly) {
  for (AssemblyFunction& function : assembly.functions) {
    SimplifySequences(function);
    ThreadJumps(function);
    RemoveDeadStores(function);
    RemoveUnreachableCode(function);
  }
}

void SimplifySequences(AssemblyFunction& function) {
  InstructionList& code = function.code;
  for (Position at = code.begin(); at != code.end();) {
    at = MergeWithNext(code, RemoveNeedlessCopy(code, at));
    if (at != code.end()) ++at;
  }
}

void ThreadJumps(AssemblyFunction& function) {
  std::vector<const Instruction*> instruction_at(function.label_count);
  const Instruction* following = nullptr;
  for (auto at = function.code.rbegin(); at != function.code.rend(); ++at) {
    if (at->is_label) {
      instruction_at[at->operand] = following;
    } else {
      following = &*at;
    }
  }

  for (Instruction& instruction : function.code) {
    if (!instruction.isJump()) continue;
    const Instruction* target = instruction_at[instruction.operand];
    if (target && target->is(kJump)) instruction.operand = target->operand;
  }
}

void RemoveUnreachableCode(AssemblyFunction& function) {
  std::vector<int> references(function.label_count);
  for (const Instruction& instruction : function.code) {
    if (instruction.isJump()) ++references[instruction.operand];
  }
  while (SweepUnreachableCode(function.code, references)) {
  }
}

}  // namespace tolvex
