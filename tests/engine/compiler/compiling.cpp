/*
 * Compiles a source for the tests and turns the resulting image into one line of text. Disassemble
 * first reads all constants, then all instructions with their offsets, and only then prints,
 * because operands refer to constants by index and jumps may lead forward.
 */
#include "tests/engine/compiler/compiling.h"

#include <algorithm>
#include <bit>
#include <vector>

#include "base/byte_reader.h"
#include "base/format.h"
#include "engine/runtime/compiled_image.h"
#include "engine/runtime/context.h"
#include "engine/runtime/instructions.h"

namespace tolvex {
namespace {

// Of UTF-16 text, only the low bytes.
std::string ReadCountedText(ByteReader& reader) {
  // The stored length counts bytes, two for each UTF-16 unit.
  std::string text(reader.bigEndian<uint32_t>() / 2, '\0');
  for (char& byte : text) byte = static_cast<char>(reader.u16());
  return text;
}

std::string ReadConstant(ByteReader& reader) {
  switch (static_cast<ConstantKind>(reader.u8())) {
    case ConstantKind::kName:
      return std::string(reader.cString());
    case ConstantKind::kInteger:
      return std::to_string(reader.bigEndian<int64_t>());
    case ConstantKind::kDouble:
      // The # keeps the decimal point, so a double with a whole value does not look like an
      // integer constant.
      return Format("%#g", std::bit_cast<double>(reader.littleEndian<uint64_t>()));
    case ConstantKind::kString:
      return "'" + ReadCountedText(reader) + "'";
    default:
      // The flags come before the text in the image, so they are read in a statement of their own:
      // the order in which function arguments are evaluated is not fixed.
      const int flags = reader.u8();
      return Format("/%s/%d", ReadCountedText(reader).c_str(), flags);
  }
}

// All widths are read as signed, so that backward jumps and negative numbers come out right.
int32_t ReadOperand(ByteReader& reader, Operand kind) {
  if (kind == Operand::kNone) return 0;
  if (kind == Operand::kByte) return reader.bigEndian<int8_t>();
  return kind == Operand::kShort ? reader.bigEndian<int16_t>() : reader.bigEndian<int32_t>();
}

}  // namespace

Compiled Compile(const std::string& source, uint32_t flags) {
  const UniqueContext ctx = CreateEngineContext(64, {});
  // A braced list is evaluated from left to right, so the message is fetched after compilation has
  // set it.
  return {CompileScriptText(*ctx, source, flags), ctx->message};
}

std::string Disassemble(const Bytes& image) {
  const ImageSectionList module = ReadCompiledImage(image).value();
  std::vector<std::string> constants;
  for (ByteReader reader(module.data(module.sections.at(1))); !reader.atEnd();) {
    constants.push_back(ReadConstant(reader));
  }

  std::vector<std::pair<InstructionInfo, int32_t>> code;
  // Entry i is where instruction i starts, and one more entry marks the end of the code, which a
  // jump may also target.
  std::vector<size_t> offsets{0};
  for (ByteReader reader(module.data(module.sections.at(0))); !reader.atEnd();) {
    const InstructionInfo& info = InfoOf(static_cast<Opcode>(reader.u8()));
    code.emplace_back(info, ReadOperand(reader, info.operand));
    offsets.push_back(reader.position());
  }

  std::string text;
  for (int i = 0; i < std::ssize(code); ++i) {
    const auto& [info, operand] = code[i];
    text += Format("%s%s", i > 0 ? " " : "", info.name);
    if (info.operand == Operand::kJump) {
      // The operand is a byte distance from the end of the jump. Turned into a distance in
      // instructions, it does not depend on how wide operands are: a distance of 0 bytes prints as
      // +1.
      const int target = std::ranges::find(offsets, offsets[i + 1] + operand) - offsets.begin();
      text += Format("(%+d)", target - i);
    } else if (info.operand == Operand::kName || info.operand == Operand::kConstant) {
      text += "(" + constants.at(operand) + ")";
    } else if (info.operand != Operand::kNone) {
      text += Format("(%d)", operand);
    }
  }
  return text;
}

std::string Repeated(std::string_view piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

}  // namespace tolvex
