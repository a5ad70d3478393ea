/*
 * Translates a function's bytes into cells in two passes: the first emits cells and notes where
 * each instruction landed, the second turns jump distances from bytes into cells. The same map of
 * offsets then places the debug lines, so they are added after translation. Debug records are read
 * and sorted beforehand, since each function finds its own range by binary search.
 */
#include "engine/runtime/function_loader.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/runtime/context.h"
#include "engine/runtime/instruction_reader.h"
#include "engine/runtime/superinstructions.h"

namespace tolvex {
namespace {

constexpr int32_t kInsideAnInstruction = -1;

// The image has been checked (image_check.h), so every operand and every jump is sound.
class BodyTranslator {
 public:
  // The map has one entry more than the body has bytes, so that a jump or a line at the very end
  // finds the closing kEnd cell.
  BodyTranslator(EngineContext& ctx, ByteSpan body, const ConstantsBase& base)
      : ctx_(ctx), body_(body), base_(base), cell_at_(body.size() + 1, kInsideAnInstruction) {}

  std::vector<CodeCell> translate() {
    for (ByteReader reader(body_); !reader.atEnd();) translateInstruction(*ReadInstruction(reader));
    cell_at_.back() = nextCell();
    cells_.push_back(static_cast<CodeCell>(Opcode::kEnd));

    // Waits until all cells exist, because a forward jump's target has no cell when the jump is
    // read.
    for (const Jump& jump : jumps_) relocate(jump);
    return std::move(cells_);
  }

  // The cell of the instruction that starts at this offset of the body.
  std::optional<int32_t> cellAt(int64_t offset) const {
    if (offset < 0 || offset >= std::ssize(cell_at_)) return std::nullopt;
    if (cell_at_[offset] == kInsideAnInstruction) return std::nullopt;
    return cell_at_[offset];
  }

 private:
  struct Jump {
    int32_t operand_cell;
    // In 64 bits, so that adding the operand to the instruction's end cannot wrap.
    int64_t target_offset;
  };

  int32_t nextCell() const { return static_cast<int32_t>(cells_.size()); }

  // A byte that is no instruction is passed over, and stands for whatever follows it.
  void translateInstruction(const EncodedInstruction& instruction) {
    // Set before the opcode test, so a skipped byte shares its cell number with the next
    // instruction.
    cell_at_[instruction.offset] = nextCell();
    if (!instruction.isOpcode()) return;
    cells_.push_back(instruction.byte);
    const Operand operand = instruction.operandKind();
    if (operand != Operand::kNone) cells_.push_back(translateOperand(instruction, operand));
  }

  CodeCell translateOperand(const EncodedInstruction& instruction, Operand operand) {
    const int32_t word = instruction.operand;
    switch (operand) {
      case Operand::kConstant:
        return poolPosition(word);
      case Operand::kName:
        return ctx_.constants[poolPosition(word & kNameIndexMask)].atom();
      case Operand::kJump:
        // The opcode is already pushed, so nextCell() is the cell this operand is about to take.
        // The word returned is a placeholder until relocate overwrites it.
        jumps_.push_back({nextCell(), int64_t{instruction.end} + word});
        return word;
      default:
        return word;
    }
  }

  // With the module's constants starting at 40 in the pool, index 3 becomes 43.
  CodeCell poolPosition(uint32_t index) const { return static_cast<CodeCell>(base_.first + index); }

  void relocate(const Jump& jump) {
    // An operand in cell 3 whose target is cell 7 becomes 7 - (3 + 1) = 3.
    cells_[jump.operand_cell] = *cellAt(jump.target_offset) - (jump.operand_cell + 1);
  }

  EngineContext& ctx_;
  ByteSpan body_;
  ConstantsBase base_;
  std::vector<int32_t> cell_at_;
  std::vector<CodeCell> cells_;
  std::vector<Jump> jumps_;
};

}  // namespace

std::optional<DebugInformation> ReadDebugInformation(ByteSpan section) {
  if (section.empty()) return std::nullopt;
  DebugInformation debug;
  ByteReader reader(section);
  while (!reader.atEnd()) {
    const auto record = static_cast<DebugRecord>(reader.u8());
    if (record == DebugRecord::kFile) {
      debug.source_file = AsText(reader.bytes(reader.bigEndian<uint32_t>()));
    } else {
      // Braces evaluate from left to right, so the offset is read before the line. Function
      // arguments would not guarantee that order.
      debug.lines.push_back({reader.bigEndian<uint32_t>(), reader.bigEndian<uint32_t>()});
    }
  }
  // Stable, so records with the same offset keep their order in the section.
  std::ranges::stable_sort(debug.lines, {}, &DebugInformation::Line::code_offset);
  return debug;
}

FunctionCode* LoadFunctionBody(EngineContext& ctx, ByteSpan body, uint32_t start,
                               const ConstantsBase& base,
                               const std::optional<DebugInformation>& debug) {
  BodyTranslator translator(ctx, body, base);
  FunctionCode* const code = NewFunctionCode(ctx);
  code->cells = translator.translate();
  MarkSuperinstructions(code->cells);
  if (!debug) return code;

  code->source_file = debug->source_file;
  auto line =
      std::ranges::lower_bound(debug->lines, start, {}, &DebugInformation::Line::code_offset);
  // Offsets count from the start of the module's code. With start 100 and a body of 20 bytes,
  // entries from 100 to 120 are taken. The subtraction cannot wrap, since lower_bound skipped the
  // smaller offsets.
  for (; line != debug->lines.end() && line->code_offset - start <= body.size(); ++line) {
    // An entry that points inside an instruction has no cell and is dropped.
    if (const auto cell = translator.cellAt(line->code_offset - start)) {
      code->lines.push_back({static_cast<size_t>(*cell), line->line});
    }
  }
  return code;
}

}  // namespace tolvex
