// The instruction set. The compiler, the loader and the interpreter all derive from this one table.
#pragma once

#include <cstdint>

namespace tolvex {

// What follows an instruction's byte in a compiled image. Numbers are signed and big-endian.
enum class Operand : uint8_t {
  kNone,
  kByte,
  kShort,
  kLiteral,   // 4 bytes
  kName,      // 4 bytes: the index of a name constant
  kConstant,  // 4 bytes: the index of any constant
  kJump,      // 4 bytes: the distance from the end of the instruction
};

// X(name, operand, cells by which the stack grows), in the order of the instructions' bytes.
// Reserve also grows the stack by its operand; Collapse and Drop shrink it by theirs.
// In the remarks the top of the stack stands on the right.
// clang-format off
#define TOLVEX_INSTRUCTIONS(X)                                                                    \
  X(CallName,      kName,      1) /* as Call, but first offered to the with-objects by name    */ \
  X(GetName,       kName,      1) /* from the with-objects, else the global                    */ \
  X(Inc2,          kNone,      0) /* adds 2 to a cell known to hold an integer                 */ \
  X(Inc,           kNone,      0)                                                                 \
  X(JumpIfSet,     kJump,     -1) /* tests a cell known to hold a boolean                      */ \
  X(JumpIfClear,   kJump,     -1)                                                                 \
  X(Throw,         kNone,     -1)                                                                 \
  X(PopTry,        kByte,      0)                                                                 \
  X(PushTry,       kJump,      0) /* the handler is entered with the caught value pushed       */ \
  X(PopWith,       kByte,      0)                                                                 \
  X(PushWith,      kNone,     -1)                                                                 \
  X(ArgAt,         kNone,      0) /* k -> argument cell k                                      */ \
  X(PadArgs,       kByte,     -1) /* pops the cells supplied, and adds those that are missing  */ \
  X(Reserve,       kShort,     0) /* pushes the locals                                         */ \
  X(DeleteElem,    kNone,     -1) /* object key -> undefined                                   */ \
  X(DeleteProp,    kName,      0) /* object -> undefined                                       */ \
  X(New,           kNone,      1) /* arguments count class -> arguments count object result    */ \
  X(Typeof,        kNone,      0)                                                                 \
  X(Return,        kNone,     -1)                                                                 \
  X(Call,          kNone,      1) /* arguments count callee -> arguments count this result     */ \
  X(Jump,          kJump,      0)                                                                 \
  X(CallMethod,    kName,      1) /* arguments count this -> arguments count this result       */ \
  X(JumpIfTrue,    kJump,     -1)                                                                 \
  X(JumpIfFalse,   kJump,     -1)                                                                 \
  X(Ushr,          kNone,     -1)                                                                 \
  X(Shr,           kNone,     -1)                                                                 \
  X(Shl,           kNone,     -1)                                                                 \
  X(BitXor,        kNone,     -1)                                                                 \
  X(BitOr,         kNone,     -1)                                                                 \
  X(Not,           kNone,      0)                                                                 \
  X(BitAnd,        kNone,     -1)                                                                 \
  X(Neg,           kNone,      0)                                                                 \
  X(Mod,           kNone,     -1)                                                                 \
  X(Div,           kNone,     -1)                                                                 \
  X(Mul,           kNone,     -1)                                                                 \
  X(Add,           kNone,     -1)                                                                 \
  X(Sub,           kNone,     -1)                                                                 \
  X(StrictNe,      kNone,     -1)                                                                 \
  X(StrictEq,      kNone,     -1)                                                                 \
  X(Ge,            kNone,     -1)                                                                 \
  X(Le,            kNone,     -1)                                                                 \
  X(Gt,            kNone,     -1)                                                                 \
  X(Lt,            kNone,     -1)                                                                 \
  X(Ne,            kNone,     -1)                                                                 \
  X(Eq,            kNone,     -1)                                                                 \
  X(EnumNext,      kNone,      0) /* object position -> item found                             */ \
  X(SetElem,       kNone,     -3) /* value object key ->                                       */ \
  X(GetElem,       kNone,     -1) /* object key -> item                                        */ \
  X(SetProp,       kName,     -2) /* value object ->                                           */ \
  X(GetProp,       kName,      0) /* object -> value                                           */ \
  X(SetLocal,      kShort,    -1)                                                                 \
  X(GetLocal,      kShort,     1)                                                                 \
  X(SetArg,        kByte,     -1) /* cell 0 is this, 1 the count, 2 the first argument         */ \
  X(GetArg,        kByte,      1)                                                                 \
  X(SetGlobal,     kName,     -1)                                                                 \
  X(GetGlobal,     kName,      1)                                                                 \
  X(PushInt,       kLiteral,   1)                                                                 \
  X(Push3,         kNone,      1)                                                                 \
  X(Push2,         kNone,      1)                                                                 \
  X(Push1,         kNone,      1)                                                                 \
  X(Push0,         kNone,      1)                                                                 \
  X(PushUndefined, kNone,      1)                                                                 \
  X(PushFalse,     kNone,      1)                                                                 \
  X(PushTrue,      kNone,      1)                                                                 \
  X(PushNull,      kNone,      1)                                                                 \
  X(PushConst,     kConstant,  1)                                                                 \
  X(Rotate,        kByte,      0) /* n: the top sinks to depth n; -n: depth n rises to the top */ \
  X(Swap,          kNone,      0)                                                                 \
  X(Collapse,      kByte,      0) /* removes n cells from under the top                        */ \
  X(Drop,          kByte,      0)                                                                 \
  X(Pop,           kNone,     -1)                                                                 \
  X(Dup,           kNone,      1)                                                                 \
  X(Nop,           kNone,      0)                                                                 \
  X(End,           kNone,      0) /* the loader appends one to every function                  */ \
  X(Halt,          kNone,      0) /* never ends, and is never emitted                          */ \
  X(SetName,       kName,     -1) /* into the first with-object that has it, else the global   */ \
  X(DeleteName,    kName,      0) /* any -> undefined, like the three below                    */ \
  X(ReleaseGlobal, kName,      0) /* ends the host object that the variable holds              */ \
  X(ReleaseLocal,  kShort,     0)                                                                 \
  X(ReleaseArg,    kByte,      0)
// clang-format on

// An opcode's value is its byte in an image: the printable characters from '!' to 'p'.
enum class Opcode : uint8_t {
  kInvalid = ' ',
#define TOLVEX_OPCODE(name, operand, effect) k##name,
  TOLVEX_INSTRUCTIONS(TOLVEX_OPCODE)
#undef TOLVEX_OPCODE
};

inline constexpr int kFirstOpcode = static_cast<int>(Opcode::kCallName);
inline constexpr int kLastOpcode = static_cast<int>(Opcode::kReleaseArg);
static_assert(kFirstOpcode == '!' && kLastOpcode == 'p');

struct InstructionInfo {
  const char* name;
  Operand operand;
  int stack_effect;
};

inline constexpr InstructionInfo kInstructionTable[] = {
#define TOLVEX_INFO(name, operand, effect) {#name, Operand::operand, effect},
    TOLVEX_INSTRUCTIONS(TOLVEX_INFO)
#undef TOLVEX_INFO
};

constexpr bool IsOpcode(int byte) {
  return byte >= kFirstOpcode && byte <= kLastOpcode;
}

constexpr const InstructionInfo& InfoOf(Opcode opcode) {
  return kInstructionTable[static_cast<int>(opcode) - kFirstOpcode];
}

// Bytes in an image.
constexpr int OperandSize(Operand operand) {
  switch (operand) {
    case Operand::kNone:
      return 0;
    case Operand::kByte:
      return 1;
    case Operand::kShort:
      return 2;
    default:
      return 4;
  }
}

}  // namespace tolvex
