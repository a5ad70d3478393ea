#include "engine/runtime/strings.h"

#include "base/code_page.h"
#include "engine/runtime/heap.h"

namespace tolvex {
namespace {

ScriptValue MakeString(EngineContext& ctx, uint32_t flags, char16_t* units, uint64_t length) {
  auto* const block = new (GcAlloc(ctx, sizeof(StringBlock)))
      StringBlock{flags, units, static_cast<uint32_t>(length), nullptr};
  return {.tag = Tag::kString, .string = block};
}

}  // namespace

ScriptValue NewUnfilledString(EngineContext& ctx, uint64_t length) {
  return MakeString(ctx, 0, length ? GcResize<char16_t>(ctx, nullptr, length) : nullptr, length);
}

ScriptValue NewStringValue(EngineContext& ctx, std::u16string_view units) {
  const ScriptValue string = NewUnfilledString(ctx, units.size());
  units.copy(string.string->units, units.size());
  return string;
}

ScriptValue StaticStringValue(EngineContext& ctx, std::u16string_view units) {
  return MakeString(ctx, StringBlock::kStatic, const_cast<char16_t*>(units.data()), units.size());
}

ScriptValue AnsiToStringValue(EngineContext& ctx, std::string_view ansi) {
  return NewStringValue(ctx, AnsiToUtf16(ansi));
}

std::string StringValueToAnsi(const ScriptValue& string) {
  return Utf16ToAnsi(StringUnits(string));
}

std::u16string StringValueToWide(const ScriptValue& string) {
  return std::u16string(StringUnits(string));
}

}  // namespace tolvex
