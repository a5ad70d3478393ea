#include "engine/runtime/loader.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "base/byte_reader.h"
#include "engine/builtins/builtins.h"
#include "engine/runtime/context.h"
#include "engine/runtime/function.h"
#include "engine/runtime/function_loader.h"
#include "engine/runtime/image_check.h"
#include "engine/runtime/interpreter/interpreter.h"
#include "engine/runtime/strings.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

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
  return Undefined();  // the image was checked, and has no other kind
}

ConstantsBase LoadConstants(EngineContext& ctx, ByteSpan section) {
  ConstantsBase base{static_cast<uint32_t>(ctx.constants.size()), 0, ctx.function_counter};
  for (ByteReader reader(section); !reader.atEnd(); ++base.count) {
    ctx.constants.push_back(ReadConstant(ctx, reader, base.function_offset));
  }
  return base;
}

void BindFunction(EngineContext& ctx, FunctionCode* code, uint32_t function_offset) {
  if (code->name.starts_with(kAnonymousPrefix)) ++ctx.function_counter;
  const AtomIndex name = InternModuleName(ctx, code->name, function_offset);
  ctx.globals[name] = NewFunctionValue(ctx, code);
}

// Nothing of an image is loaded unless all of it is sound.
void CheckBeforeLoading(EngineContext& ctx, const ModuleSections& sections) {
  const std::optional<ImageFault> fault = CheckModule(sections);
  if (!fault) return;
  if (*fault == ImageFault::kMalformed) RaiseRuntimeError(ctx, "Malformed compiled script");
  if (*fault == ImageFault::kUnknownConstant) TraceAnsiMessage(ctx, kUnimplementedBytecode);
  RaiseRuntimeError(ctx, kUnimplementedBytecode);
}

}  // namespace

FunctionCode* DefineModule(EngineContext& ctx, ImageSectionList& module) {
  const ModuleSections sections = SectionsOf(module);
  CheckBeforeLoading(ctx, sections);
  if (!module.constants_base) module.constants_base = LoadConstants(ctx, sections.constants);
  const ConstantsBase base = *module.constants_base;
  const std::optional<DebugInformation> debug = ReadDebugInformation(sections.debug);

  const std::vector<FunctionEntry> table =
      ReadFunctionTable(sections.function_table, sections.code.size()).value();
  FunctionCode* main = nullptr;
  for (const auto& [name, start, end] : table) {
    FunctionCode* const function =
        LoadFunctionBody(ctx, sections.code.subspan(start, end - start), start, base, debug);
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
