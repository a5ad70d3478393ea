#include "engine/runtime/image_check.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "engine/runtime/code_check.h"

namespace tolvex {
namespace {

std::optional<ByteSpan> FirstSection(const ImageSectionList& module, SectionKind kind) {
  for (const ImageSection& section : module.sections) {
    if (section.kind == kind) return module.data(section);
  }
  return std::nullopt;
}

std::optional<ByteSpan> LastSection(const ImageSectionList& module, SectionKind kind) {
  for (size_t i = module.sections.size(); i-- > 0;) {
    if (module.sections[i].kind == kind) return module.data(module.sections[i]);
  }
  return std::nullopt;
}

// Skips the payload of a constant of a known kind.
void SkipConstant(ByteReader& reader, ConstantKind kind) {
  switch (kind) {
    case ConstantKind::kNull:
    case ConstantKind::kNaN:
      return;
    case ConstantKind::kBoolean:
      return reader.skip(1);
    case ConstantKind::kInteger:
    case ConstantKind::kDouble:
      return reader.skip(8);
    case ConstantKind::kName:
      reader.cString();
      return;
    case ConstantKind::kRegExp:
      reader.skip(1);
      [[fallthrough]];
    case ConstantKind::kString:
      return reader.skip(reader.bigEndian<uint32_t>());
  }
}

bool IsConstantKind(uint8_t tag) {
  switch (static_cast<ConstantKind>(tag)) {
    case ConstantKind::kNull:
    case ConstantKind::kBoolean:
    case ConstantKind::kInteger:
    case ConstantKind::kString:
    case ConstantKind::kDouble:
    case ConstantKind::kName:
    case ConstantKind::kRegExp:
    case ConstantKind::kNaN:
      return true;
  }
  return false;
}

std::optional<ImageFault> ReadConstantKinds(ByteSpan section, std::vector<ConstantKind>& kinds) {
  for (ByteReader reader(section); !reader.atEnd();) {
    const uint8_t tag = reader.u8();
    if (!IsConstantKind(tag)) return ImageFault::kUnknownConstant;
    SkipConstant(reader, static_cast<ConstantKind>(tag));
    if (!reader.ok()) return ImageFault::kMalformed;
    kinds.push_back(static_cast<ConstantKind>(tag));
  }
  return std::nullopt;
}

std::optional<ImageFault> CheckDebugSection(ByteSpan section) {
  for (ByteReader reader(section); !reader.atEnd();) {
    const auto record = static_cast<DebugRecord>(reader.u8());
    if (record == DebugRecord::kFile) {
      reader.skip(reader.bigEndian<uint32_t>());
    } else if (record == DebugRecord::kLine) {
      reader.skip(8);
    } else {
      return ImageFault::kUnknownDebugRecord;
    }
    if (!reader.ok()) return ImageFault::kMalformed;
  }
  return std::nullopt;
}

}  // namespace

ModuleSections SectionsOf(const ImageSectionList& module) {
  const auto first = [&module](SectionKind kind) {
    return FirstSection(module, kind).value_or(ByteSpan());
  };
  const ByteSpan code = LastSection(module, SectionKind::kCode).value_or(ByteSpan());
  return {
      .code = code.first(std::min(code.size(), first(SectionKind::kCode).size())),
      .constants = first(SectionKind::kConstants),
      .function_table = first(SectionKind::kFunctionTable),
      .debug = LastSection(module, SectionKind::kDebug).value_or(ByteSpan()),
  };
}

std::optional<std::vector<FunctionEntry>> ReadFunctionTable(ByteSpan section, size_t code_size) {
  ByteReader reader(section);
  const auto count = reader.bigEndian<uint32_t>();
  std::vector<FunctionEntry> table;
  while (table.size() < count && !reader.atEnd()) {
    const std::string_view name = reader.cString();
    const auto start = reader.bigEndian<uint32_t>();
    const bool in_order = start <= code_size && (table.empty() || start >= table.back().start);
    if (!reader.ok() || !in_order) return std::nullopt;
    if (!table.empty()) table.back().end = start;
    table.push_back({name, start, static_cast<uint32_t>(code_size)});
  }
  return table;
}

std::optional<ImageFault> CheckModule(const ModuleSections& module) {
  std::vector<ConstantKind> constants;
  if (const auto fault = ReadConstantKinds(module.constants, constants)) return fault;
  const auto table = ReadFunctionTable(module.function_table, module.code.size());
  if (!table) return ImageFault::kMalformed;
  if (const auto fault = CheckDebugSection(module.debug)) return fault;
  std::vector<ByteSpan> bodies;
  for (const FunctionEntry& function : *table) {
    bodies.push_back(module.code.subspan(function.start, function.end - function.start));
  }
  if (!CheckFunctionCode(bodies, constants)) return ImageFault::kMalformed;
  return std::nullopt;
}

}  // namespace tolvex
