/*
 * Serialises an assembled program in two stages. The ImageWriter constructor walks the functions
 * once and fills four buffers: code, constants, function table and debug records. Then image()
 * puts a header in front and joins them. Function entries, jumps and line records take their
 * offsets from the current size of code_, so the order of the appends matters. Numbers in the
 * header are little-endian, while those this code computes for the sections are big-endian.
 */
#include "engine/compiler/image_writer.h"

#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/runtime/compiled_image.h"

namespace tolvex {
namespace {

// Of a kind word, above the kind.
constexpr uint32_t kRandomBits = 0x7FFF00;

// Has to agree with the bytes that writeFunction and writeOperand append, or the labels further on
// would point into the middle of instructions.
int SizeOf(const Instruction& instruction) {
  return instruction.is_label ? 0 : 1 + OperandSize(instruction.operandKind());
}

// The offset of each label in the code section, for a function that starts at `offset`.
std::vector<uint32_t> AssignOffsets(const AssemblyFunction& function, uint32_t offset) {
  std::vector<uint32_t> offsets(function.label_count);
  for (const Instruction& instruction : function.code) {
    // A label takes no room, so it gets the offset of the instruction after it: in a function at
    // 100, a label behind one five-byte jump stands for 105.
    if (instruction.is_label) offsets[instruction.operand] = offset;
    offset += SizeOf(instruction);
  }
  return offsets;
}

class ImageWriter {
 public:
  ImageWriter(const Assembly& assembly, std::optional<std::string_view> source_name)
      : pool_(assembly.constants), indices_(pool_.size()), with_lines_(source_name) {
    // Without a name debug_ stays empty, yet image() still lists the section, with size 0.
    if (source_name) writeFileRecord(*source_name);
    AppendBigEndian<uint32_t>(function_table_, assembly.functions.size());
    for (const AssemblyFunction& function : assembly.functions) writeFunction(function);
  }

  Bytes image() const {
    const std::pair<SectionKind, const Bytes&> sections[] = {
        {SectionKind::kCode, code_},
        {SectionKind::kConstants, constants_},
        {SectionKind::kFunctionTable, function_table_},
        {SectionKind::kDebug, debug_},
    };
    // Offsets count from the start of the image, so the first section begins behind the magic,
    // four table entries of 12 bytes and the end mark.
    uint32_t offset =
        kImageMagic.size() + std::size(sections) * 3 * sizeof(uint32_t) + sizeof kEndOfSections;

    std::srand(static_cast<unsigned>(std::time(nullptr)));
    Bytes image(kImageMagic.begin(), kImageMagic.end());
    for (const auto& [kind, data] : sections) {
      // The shift is done before the mask: a rand() of 0x1234 gives 0x123400, which leaves the low
      // byte free for the kind.
      const uint32_t noise = static_cast<uint32_t>(std::rand()) << 8 & kRandomBits;
      AppendLittleEndian<uint32_t>(image, noise | static_cast<uint8_t>(kind));
      AppendLittleEndian<uint32_t>(image, offset);
      AppendLittleEndian<uint32_t>(image, data.size());
      offset += data.size();
    }
    AppendLittleEndian(image, kEndOfSections);
    for (const auto& [kind, data] : sections) Append(image, data);
    return image;
  }

 private:
  void writeFunction(const AssemblyFunction& function) {
    Append(function_table_, AsBytes(function.name));
    function_table_.push_back(0);
    AppendBigEndian<uint32_t>(function_table_, code_.size());

    // Labels are resolved before the first instruction is written, so that a jump can go forward.
    const std::vector<uint32_t> label_offsets = AssignOffsets(function, code_.size());
    for (const Instruction& instruction : function.code) {
      if (instruction.is_label) continue;
      code_.push_back(static_cast<uint8_t>(instruction.opcode));
      writeOperand(instruction, label_offsets);
      // Must follow writeOperand, because the record takes code_.size() as the end of the
      // instruction.
      if (with_lines_ && instruction.line != last_line_) writeLineRecord(instruction.line);
    }
  }

  void writeOperand(const Instruction& instruction, const std::vector<uint32_t>& label_offsets) {
    const int32_t operand = instruction.operand;
    switch (instruction.operandKind()) {
      case Operand::kNone:
        return;
      case Operand::kByte:
        return AppendBigEndian<int8_t>(code_, operand);
      case Operand::kShort:
        return AppendBigEndian<int16_t>(code_, operand);
      case Operand::kLiteral:
        return AppendBigEndian(code_, operand);
      case Operand::kName:
      case Operand::kConstant:
        return AppendBigEndian(code_, indexOf(operand));
      case Operand::kJump:
        // Jumps are relative to the end of their own operand. With the opcode at 20 the operand
        // ends at 25, so target 40 is stored as 15, and target 10 as -15, by unsigned wraparound.
        const uint32_t end_of_jump = code_.size() + OperandSize(Operand::kJump);
        return AppendBigEndian<uint32_t>(code_, label_offsets[operand] - end_of_jump);
    }
  }

  // Constants enter the image in the order of their first use.
  uint32_t indexOf(ConstantId constant) {
    // A reference, so that the number given below is remembered. The entry is appended in the same
    // step, which keeps its position in the section equal to its index.
    std::optional<uint32_t>& index = indices_[constant];
    if (!index) {
      index = constant_count_++;
      Append(constants_, pool_.entry(constant));
    }
    return *index;
  }

  void writeFileRecord(std::string_view name) {
    debug_.push_back(static_cast<uint8_t>(DebugRecord::kFile));
    AppendBigEndian<uint32_t>(debug_, name.size());
    Append(debug_, AsBytes(name));
  }

  // The offset is that of the end of the line's first instruction: while an instruction runs, the
  // code pointer is already past it.
  void writeLineRecord(int line) {
    debug_.push_back(static_cast<uint8_t>(DebugRecord::kLine));
    AppendBigEndian<uint32_t>(debug_, code_.size());
    AppendBigEndian<uint32_t>(debug_, line);
    last_line_ = line;
  }

  // Declared before indices_, whose initialiser asks it for its size.
  const ConstantPool& pool_;
  std::vector<std::optional<uint32_t>> indices_;  // by ConstantId
  uint32_t constant_count_ = 0;
  bool with_lines_;
  // Carried over from one function to the next, so a function that begins on the line last
  // recorded adds no record there.
  int last_line_ = 0;
  Bytes code_, constants_, function_table_, debug_;
};

}  // namespace

Bytes WriteCompiledImage(const Assembly& assembly, std::optional<std::string_view> source_name) {
  return ImageWriter(assembly, source_name).image();
}

}  // namespace tolvex
