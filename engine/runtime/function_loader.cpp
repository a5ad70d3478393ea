#include "engine/runtime/function_loader.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/runtime/context.h"
#include "engine/runtime/instructions.h"

namespace tolvex {
namespace {

constexpr uint32_t kNameIndexMask = 0x0FFFFFFF;
constexpr int32_t kInsideAnInstruction = -1;

class BodyTranslator {
 public:
  BodyTranslator(EngineContext& ctx, ByteSpan body, const ConstantsBase& base)
      : ctx_(ctx), reader_(body), base_(base), cell_at_(body.size() + 1, kInsideAnInstruction) {}

  std::vector<CodeCell> translate() {
    while (!reader_.atEnd()) translateInstruction();
    if (!reader_.ok()) RaiseMalformedImage(ctx_);
    cell_at_.back() = nextCell();
    cells_.push_back(static_cast<CodeCell>(Opcode::kEnd));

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
    int64_t target_offset;
  };

  int32_t nextCell() const { return static_cast<int32_t>(cells_.size()); }

  // A byte that is no instruction is passed over, and stands for whatever follows it.
  void translateInstruction() {
    cell_at_[reader_.position()] = nextCell();
    const uint8_t byte = reader_.u8();
    if (!IsOpcode(byte)) return;
    cells_.push_back(byte);
    const Operand operand = InfoOf(static_cast<Opcode>(byte)).operand;
    if (operand != Operand::kNone) cells_.push_back(translateOperand(operand));
  }

  CodeCell translateOperand(Operand operand) {
    if (operand == Operand::kByte) return reader_.bigEndian<int8_t>();
    if (operand == Operand::kShort) return reader_.bigEndian<int16_t>();

    const auto word = reader_.bigEndian<int32_t>();
    if (operand == Operand::kConstant) return poolPosition(word);
    if (operand == Operand::kName) {
      const ScriptValue& name = ctx_.constants[poolPosition(word & kNameIndexMask)];
      if (!name.isName()) RaiseMalformedImage(ctx_);
      return name.atom();
    }
    if (operand == Operand::kJump) {
      jumps_.push_back({nextCell(), static_cast<int64_t>(reader_.position()) + word});
    }
    return word;
  }

  CodeCell poolPosition(uint32_t index) const {
    if (index >= base_.count) RaiseMalformedImage(ctx_);
    return static_cast<CodeCell>(base_.first + index);
  }

  void relocate(const Jump& jump) {
    const std::optional<int32_t> target = cellAt(jump.target_offset);
    if (!target) RaiseMalformedImage(ctx_);
    cells_[jump.operand_cell] = *target - (jump.operand_cell + 1);
  }

  EngineContext& ctx_;
  ByteReader reader_;
  ConstantsBase base_;
  std::vector<int32_t> cell_at_;
  std::vector<CodeCell> cells_;
  std::vector<Jump> jumps_;
};

}  // namespace

std::optional<DebugInformation> ReadDebugInformation(EngineContext& ctx, ByteSpan section) {
  if (section.empty()) return std::nullopt;
  DebugInformation debug;
  ByteReader reader(section);
  while (!reader.atEnd()) {
    const auto record = static_cast<DebugRecord>(reader.u8());
    if (record == DebugRecord::kFile) {
      debug.source_file = AsText(reader.bytes(reader.bigEndian<uint32_t>()));
    } else if (record == DebugRecord::kLine) {
      debug.lines.push_back({reader.bigEndian<uint32_t>(), reader.bigEndian<uint32_t>()});
    } else {
      RaiseRuntimeError(ctx, kUnimplementedBytecode);
    }
  }
  if (!reader.ok()) RaiseMalformedImage(ctx);
  std::ranges::stable_sort(debug.lines, {}, &DebugInformation::Line::code_offset);
  return debug;
}

FunctionCode* LoadFunctionBody(EngineContext& ctx, ByteSpan body, uint32_t start,
                               const ConstantsBase& base,
                               const std::optional<DebugInformation>& debug) {
  BodyTranslator translator(ctx, body, base);
  FunctionCode* const code = NewFunctionCode(ctx);
  code->cells = translator.translate();
  if (!debug) return code;

  code->source_file = debug->source_file;
  auto line =
      std::ranges::lower_bound(debug->lines, start, {}, &DebugInformation::Line::code_offset);
  for (; line != debug->lines.end() && line->code_offset - start <= body.size(); ++line) {
    if (const auto cell = translator.cellAt(line->code_offset - start)) {
      code->lines.push_back({static_cast<size_t>(*cell), line->line});
    }
  }
  return code;
}

void RaiseMalformedImage(EngineContext& ctx) {
  RaiseRuntimeError(ctx, "Malformed compiled script");
}

}  // namespace tolvex
