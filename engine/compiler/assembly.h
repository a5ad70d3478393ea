// A program between the generator and the image writer: instructions whose jumps still name labels.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/compiler/constant_pool.h"
#include "engine/runtime/instructions.h"

namespace tolvex {

// Labels are numbered from 0 in each function.
using Label = int32_t;

// The largest count or argument cell that fits a one-byte operand, which is signed.
constexpr int kMaxByteOperand = INT8_MAX;

struct Instruction {
  static Instruction label(Label number) { return {Opcode::kNop, number, 0, true}; }

  bool is(Opcode other) const { return !is_label && opcode == other; }
  bool isJump() const { return !is_label && operandKind() == Operand::kJump; }
  Operand operandKind() const { return InfoOf(opcode).operand; }

  Opcode opcode;
  int32_t operand = 0;  // a number, a ConstantId or a Label, as the opcode has it
  int line = 0;
  bool is_label = false;  // then this only marks the place of the label `operand`
};

using InstructionList = std::list<Instruction>;

struct AssemblyFunction {
  std::string name;
  InstructionList code;
  int label_count = 0;
};

struct Assembly {
  std::vector<AssemblyFunction> functions;  // the program-level code, if any, is the last
  ConstantPool constants;
};

}  // namespace tolvex
