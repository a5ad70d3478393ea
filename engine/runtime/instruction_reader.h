// One instruction of a function body, as a compiled image holds it.
#pragma once

#include <optional>

#include "base/byte_reader.h"
#include "engine/runtime/instructions.h"

namespace tolvex {

// The high four bits of a name operand mean nothing.
inline constexpr uint32_t kNameIndexMask = 0x0FFFFFFF;

struct EncodedInstruction {
  uint32_t offset;  // of its byte in the body
  uint8_t byte;     // a byte that is no opcode is passed over, and stands for nothing
  int32_t operand;  // sign-extended, and 0 where there is none
  uint32_t end;     // the offset after its operand

  bool isOpcode() const { return IsOpcode(byte); }
  Opcode opcode() const { return static_cast<Opcode>(byte); }
  Operand operandKind() const { return isOpcode() ? InfoOf(opcode()).operand : Operand::kNone; }
};

// The instruction at the reader's position. Nothing when its operand is cut short.
inline std::optional<EncodedInstruction> ReadInstruction(ByteReader& reader) {
  EncodedInstruction instruction{static_cast<uint32_t>(reader.position()), reader.u8(), 0, 0};
  switch (instruction.operandKind()) {
    case Operand::kNone:
      break;
    case Operand::kByte:
      instruction.operand = reader.bigEndian<int8_t>();
      break;
    case Operand::kShort:
      instruction.operand = reader.bigEndian<int16_t>();
      break;
    default:
      instruction.operand = reader.bigEndian<int32_t>();
      break;
  }
  if (!reader.ok()) return std::nullopt;
  instruction.end = static_cast<uint32_t>(reader.position());
  return instruction;
}

}  // namespace tolvex
