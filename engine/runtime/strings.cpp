#include "engine/runtime/strings.h"

#include <algorithm>

#include "base/code_page.h"
#include "engine/runtime/heap.h"

namespace tolvex {
namespace {

ScriptValue MakeString(EngineContext& ctx, uint32_t flags, char16_t* units, uint64_t length) {
  auto* const block = new (GcAlloc(ctx, sizeof(StringBlock)))
      StringBlock{flags, units, static_cast<uint32_t>(length), nullptr};
  return {.tag = Tag::kString, .string = block};
}

// Blocks come in powers of two, so most strings have room to grow for nothing.
uint64_t CapacityOf(const StringBlock& string) {
  return string.units ? BlockSize(string.units) / sizeof(char16_t) : 0;
}

}  // namespace

ScriptValue NewUnfilledString(EngineContext& ctx, uint64_t length) {
  char16_t* const units = length ? GcResize<char16_t>(ctx, nullptr, length) : nullptr;
  return MakeString(ctx, StringBlock::kOwnsSpare, units, length);
}

ScriptValue ConcatenateStrings(EngineContext& ctx, const ScriptValue& first,
                               const ScriptValue& second) {
  StringBlock& head = *first.string;
  const std::u16string_view tail = StringUnits(second);
  const uint64_t length = uint64_t{head.length} + tail.size();
  if (!(head.flags & StringBlock::kOwnsSpare) || !head.units || length > CapacityOf(head)) {
    const ScriptValue sum = NewUnfilledString(ctx, length);
    std::copy_n(head.units, head.length, sum.string->units);
    tail.copy(sum.string->units + head.length, tail.size());
    return sum;
  }
  // The tail may be the head itself; it ends where the copy begins.
  tail.copy(head.units + head.length, tail.size());
  head.flags = (head.flags & ~StringBlock::kOwnsSpare) | StringBlock::kSharesUnits;
  return MakeString(ctx, StringBlock::kOwnsSpare | StringBlock::kSharesUnits, head.units, length);
}

void ReserveOwnUnits(EngineContext& ctx, StringBlock& string, uint64_t length) {
  if (string.flags & StringBlock::kSharesUnits) {
    char16_t* const own = GcResize<char16_t>(ctx, nullptr, std::max<uint64_t>(length, 1));
    std::copy_n(string.units, string.length, own);
    string.units = own;
    string.flags = StringBlock::kOwnsSpare;
  } else if (length > CapacityOf(string)) {
    string.units = GcResize(ctx, string.units, length);
  }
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
