#include "engine/runtime/loader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/byte_reader.h"
#include "engine/builtins/builtins.h"
#include "engine/runtime/context.h"
#include "engine/runtime/function.h"
#include "engine/runtime/function_loader.h"
#include "engine/runtime/interpreter/interpreter.h"
#include "engine/runtime/strings.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

struct FunctionEntry {
  std::string_view name;
  uint32_t start;
  uint32_t end;
};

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

// Every module numbers its anonymous functions from 0, so each gets a range of its own here.
AtomIndex InternModuleName(EngineContext& ctx, std::string_view name, uint32_t function_offset) {
  if (!name.starts_with(kAnonymousPrefix)) return InternAtom(ctx, name);
  const std::string digits(name.substr(kAnonymousPrefix.size()));
  const auto number = static_cast<uint32_t>(std::strtoul(digits.c_str(), nullptr, 10));
  return InternAtom(ctx, AnonymousFunctionName(number + function_offset));
}

std::u16string ReadText(ByteReader& reader) {
  ByteReader bytes(reader.bytes(reader.bigEndian<uint32_t>()));
  std::u16string text(bytes.remaining() / 2, 0);
  for (char16_t& unit : text) unit = bytes.u16();
  return text;
}

ScriptValue ReadConstant(EngineContext& ctx, ByteReader& reader, uint32_t function_offset) {
  switch (static_cast<ConstantKind>(reader.u8())) {
    case ConstantKind::kNull:
      return Null();
    case ConstantKind::kNaN:
      return NaN();
    case ConstantKind::kBoolean:
      return Boolean(reader.u8());
    case ConstantKind::kInteger:
      return Integer(reader.bigEndian<int64_t>());
    case ConstantKind::kDouble:
      return Double(std::bit_cast<double>(reader.littleEndian<uint64_t>()));
    case ConstantKind::kString:
      return StaticStringValue(ctx, ctx.constant_texts.emplace_back(ReadText(reader)));
    case ConstantKind::kName:
      return NameValue(InternModuleName(ctx, reader.cString(), function_offset));
    case ConstantKind::kRegExp: {
      const uint8_t flags = reader.u8();
      return CreateRegExp(ctx, ReadText(reader), flags);
    }
  }
  TraceAnsiMessage(kUnimplementedBytecode);
  RaiseRuntimeError(ctx, kUnimplementedBytecode);
}

ConstantsBase LoadConstants(EngineContext& ctx, ByteSpan section) {
  ConstantsBase base{static_cast<uint32_t>(ctx.constants.size()), 0, ctx.function_counter};
  for (ByteReader reader(section); !reader.atEnd(); ++base.count) {
    const ScriptValue constant = ReadConstant(ctx, reader, base.function_offset);
    if (!reader.ok()) RaiseMalformedImage(ctx);
    ctx.constants.push_back(constant);
  }
  return base;
}

std::vector<FunctionEntry> ReadFunctionTable(EngineContext& ctx, ByteSpan section,
                                             uint32_t code_size) {
  ByteReader reader(section);
  const auto count = reader.bigEndian<uint32_t>();
  std::vector<FunctionEntry> table;
  while (table.size() < count && !reader.atEnd()) {
    const std::string_view name = reader.cString();
    const auto start = reader.bigEndian<uint32_t>();
    const bool in_order = start <= code_size && (table.empty() || start >= table.back().start);
    if (!reader.ok() || !in_order) RaiseMalformedImage(ctx);
    if (!table.empty()) table.back().end = start;
    table.push_back({name, start, code_size});
  }
  return table;
}

void BindFunction(EngineContext& ctx, FunctionCode* code, uint32_t function_offset) {
  if (code->name.starts_with(kAnonymousPrefix)) ++ctx.function_counter;
  const AtomIndex name = InternModuleName(ctx, code->name, function_offset);
  ctx.globals[name] = NewFunctionValue(ctx, code);
}

}  // namespace

FunctionCode* DefineModule(EngineContext& ctx, ImageSectionList& module) {
  const auto first = [&module](SectionKind kind) {
    return FirstSection(module, kind).value_or(ByteSpan());
  };
  if (!module.constants_base) {
    module.constants_base = LoadConstants(ctx, first(SectionKind::kConstants));
  }
  const ConstantsBase base = *module.constants_base;
  const ByteSpan code = LastSection(module, SectionKind::kCode).value_or(ByteSpan());
  const size_t code_size = std::min(code.size(), first(SectionKind::kCode).size());
  const std::optional<DebugInformation> debug =
      ReadDebugInformation(ctx, LastSection(module, SectionKind::kDebug).value_or(ByteSpan()));

  FunctionCode* main = nullptr;
  for (const auto& [name, start, end] :
       ReadFunctionTable(ctx, first(SectionKind::kFunctionTable), code_size)) {
    FunctionCode* const function =
        LoadFunctionBody(ctx, code.subspan(start, end - start), start, base, debug);
    function->name = name;
    if (name == kMainFunctionName) {
      main = function;
    } else {
      BindFunction(ctx, function, base.function_offset);
    }
  }
  return main;
}

bool LoadModule(EngineContext& ctx, ImageSectionList& module) {
  return RunProtected(ctx, [&] {
    ctx.message.clear();
    ctx.return_cell = Undefined();
    if (FunctionCode* const main = DefineModule(ctx, module)) {
      Interpret(ctx, Null(), FunctionBlock{main}, {});
    }
  });
}

}  // namespace tolvex
