#include "engine/compiler/constant_pool.h"

#include <bit>

#include "base/code_page.h"
#include "engine/runtime/compiled_image.h"

namespace tolvex {
namespace {

Bytes StartEntry(ConstantKind tag) {
  return {static_cast<uint8_t>(tag)};
}

void AppendCountedUtf16(Bytes& entry, std::string_view ansi) {
  const std::u16string units = AnsiToUtf16(ansi);
  AppendBigEndian<uint32_t>(entry, units.size() * sizeof(char16_t));
  for (const char16_t unit : units) AppendLittleEndian<uint16_t>(entry, unit);
}

}  // namespace

ConstantId ConstantPool::internName(std::string_view name) {
  Bytes entry = StartEntry(ConstantKind::kName);
  Append(entry, AsBytes(name));
  entry.push_back(0);
  return internConstant(entry);
}

ConstantId ConstantPool::internInteger(int64_t value) {
  Bytes entry = StartEntry(ConstantKind::kInteger);
  AppendBigEndian(entry, value);
  return internConstant(entry);
}

ConstantId ConstantPool::internDouble(double value) {
  Bytes entry = StartEntry(ConstantKind::kDouble);
  AppendLittleEndian(entry, std::bit_cast<uint64_t>(value));
  return internConstant(entry);
}

ConstantId ConstantPool::internString(std::string_view ansi) {
  Bytes entry = StartEntry(ConstantKind::kString);
  AppendCountedUtf16(entry, ansi);
  return internConstant(entry);
}

ConstantId ConstantPool::internRegExp(const RegExpLiteral& literal) {
  Bytes entry = StartEntry(ConstantKind::kRegExp);
  entry.push_back(literal.flags);
  AppendCountedUtf16(entry, literal.pattern);
  return internConstant(entry);
}

ConstantId ConstantPool::internConstant(const Bytes& entry) {
  const auto [place, is_new] = ids_.try_emplace(std::string(AsText(entry)), entries_.size());
  if (is_new) entries_.push_back(&place->first);
  return place->second;
}

}  // namespace tolvex
