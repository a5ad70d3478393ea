// Sequences of instructions that the interpreter runs as one.
//
// The loader marks them in the cells of a function, after the image has been checked: the first
// cell of a sequence takes the superinstruction's opcode, and every other cell stays as it was.
// So the cells and the jumps between them are those of the image, a jump into a sequence runs
// its instructions one by one, and a superinstruction that finds its operands other than it
// expects runs the first instruction alone and goes on from the next. An image never holds these
// opcodes: they come after the last one that it may hold.
#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/runtime/instructions.h"
#include "engine/runtime/value.h"

namespace tolvex {

// What the operands of a sequence must have in common, beside its instructions.
enum class FusionRule : uint8_t {
  kAny,
  kSameLocal,  // the first instruction and the fourth name the same local
  kCountCell,  // the first instruction reads the count of the arguments
};

// X(name, rule, instructions...). Where two sequences start alike, the first listed wins.
// clang-format off
#define TOLVEX_SUPERINSTRUCTIONS(X)                                                  \
  X(IncrementAndJump, kSameLocal, kGetLocal, kPush1, kAdd, kSetLocal, kJump)        \
  X(IncrementLocal, kSameLocal, kGetLocal, kPush1, kAdd, kSetLocal)                  \
  X(DecrementLocal, kSameLocal, kGetLocal, kPush1, kSub, kSetLocal)                  \
  X(LocalElement,   kAny,       kGetLocal, kGetLocal, kGetElem)                      \
  X(ArgumentsComplete, kCountCell, kGetArg, kInc2, kPadArgs)                         \
  X(AddLocals,      kAny,       kGetLocal, kGetLocal, kAdd, kSetLocal)              \
  X(LocalBelowArg,  kAny,       kGetLocal, kGetArg, kLt, kJumpIfClear)               \
  X(LocalBelowLocal, kAny,      kGetLocal, kGetLocal, kLt, kJumpIfClear)             \
  X(AddOfLocals,    kAny,       kGetLocal, kGetLocal, kAdd)                          \
  X(SubOfLocals,    kAny,       kGetLocal, kGetLocal, kSub)                          \
  X(MulOfLocals,    kAny,       kGetLocal, kGetLocal, kMul)                          \
  X(LocalProperty,  kAny,       kGetLocal, kGetProp)                                 \
  X(SetLocalProperty, kAny,     kGetLocal, kSetProp)                                 \
  X(SetArgProperty, kAny,       kGetArg, kSetProp)                                   \
  X(ArgProperty,    kAny,       kGetArg, kGetProp)                                   \
  X(LocalPair,      kAny,       kGetLocal, kGetLocal)                                \
  X(LocalAndArg,    kAny,       kGetLocal, kGetArg)                                  \
  X(ArgPair,        kAny,       kGetArg, kGetArg)                                    \
  X(AddToLocal,     kAny,       kAdd, kSetLocal)                                     \
  X(LtOrJump,       kAny,       kLt, kJumpIfClear)                                   \
  X(LeOrJump,       kAny,       kLe, kJumpIfClear)                                   \
  X(GtOrJump,       kAny,       kGt, kJumpIfClear)                                   \
  X(GeOrJump,       kAny,       kGe, kJumpIfClear)                                   \
  X(EqOrJump,       kAny,       kEq, kJumpIfClear)                                   \
  X(NeOrJump,       kAny,       kNe, kJumpIfClear)                                   \
  X(StrictEqOrJump, kAny,       kStrictEq, kJumpIfClear)                             \
  X(StrictNeOrJump, kAny,       kStrictNe, kJumpIfClear)
// clang-format on

enum class Superinstruction : uint8_t {
  kBeforeFirst = kLastOpcode,
#define TOLVEX_SUPER_OPCODE(name, rule, ...) k##name,
  TOLVEX_SUPERINSTRUCTIONS(TOLVEX_SUPER_OPCODE)
#undef TOLVEX_SUPER_OPCODE
      kAfterLast,
};

inline constexpr int kFirstSuperinstruction = kLastOpcode + 1;
inline constexpr int kLastSuperinstruction = static_cast<int>(Superinstruction::kAfterLast) - 1;
static_assert(kLastSuperinstruction <= 0xFF);

inline constexpr int kLongestSequence = 5;

struct SuperinstructionInfo {
  FusionRule rule;
  int length;
  std::array<Opcode, kLongestSequence> sequence;

  constexpr Opcode head() const { return sequence[0]; }
  // The cells that the sequence takes, its first included.
  constexpr int cells() const {
    int count = 0;
    for (int i = 0; i < length; ++i) count += InfoOf(sequence[i]).operand == Operand::kNone ? 1 : 2;
    return count;
  }
};

namespace superinstruction_table {
using enum Opcode;
using enum FusionRule;

inline constexpr SuperinstructionInfo kTable[] = {
#define TOLVEX_SUPER_INFO(name, rule, ...) \
  {rule, static_cast<int>(std::initializer_list<Opcode>{__VA_ARGS__}.size()), {__VA_ARGS__}},
    TOLVEX_SUPERINSTRUCTIONS(TOLVEX_SUPER_INFO)
#undef TOLVEX_SUPER_INFO
};
}  // namespace superinstruction_table

constexpr const SuperinstructionInfo& InfoOf(Superinstruction superinstruction) {
  return superinstruction_table::kTable[static_cast<int>(superinstruction) -
                                        kFirstSuperinstruction];
}

static_assert(std::size(superinstruction_table::kTable) ==
              kLastSuperinstruction - kFirstSuperinstruction + 1);

// Whether any sequence would never be marked, because one listed before it is its beginning.
constexpr bool AnySequenceHidden() {
  const auto& table = superinstruction_table::kTable;
  for (size_t first = 0; first < std::size(table); ++first) {
    for (size_t later = first + 1; later < std::size(table); ++later) {
      if (table[first].rule != FusionRule::kAny || table[first].length > table[later].length) {
        continue;
      }
      bool prefix = true;
      for (int i = 0; i < table[first].length; ++i) {
        prefix = prefix && table[first].sequence[i] == table[later].sequence[i];
      }
      if (prefix) return true;
    }
  }
  return false;
}
static_assert(!AnySequenceHidden(), "list the longer sequence first");

// Marks the sequences in the loaded cells of one function, in which every cell that begins an
// instruction holds that instruction's opcode.
void MarkSuperinstructions(std::vector<CodeCell>& cells);

}  // namespace tolvex
