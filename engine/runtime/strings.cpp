/*
 * Creates script strings and appends to them without copying the first text where possible.
 * NewUnfilledString puts fields and units in one block; ConcatenateStrings writes the second text
 * into the room behind the first and makes a new StringBlock over the same units. The kOwnsSpare
 * flag decides who may use that room, and kSharesUnits makes ReserveOwnUnits copy before a change.
 */
#include "engine/runtime/strings.h"

#include <algorithm>

#include "base/code_page.h"
#include "engine/runtime/errors.h"
#include "engine/runtime/heap.h"

namespace tolvex {
namespace {

ScriptValue MakeString(EngineContext& ctx, uint32_t flags, char16_t* units, uint64_t length) {
  auto* const block = new (GcAlloc(ctx, sizeof(StringBlock)))
      StringBlock{flags, static_cast<uint32_t>(length), units, nullptr};
  return {.tag = Tag::kString, .string = block};
}

// Blocks come in powers of two, so most strings have room to grow for nothing.
uint64_t CapacityOf(const StringBlock& string) {
  void* const block = string.unitsBlock();
  if (!block) return 0;
  // Units behind a string's fields lose that space: in a 64-byte block with 24 bytes of fields,
  // (64 - 24) / 2 = 20 units fit; in a block of their own, 32 do.
  const size_t fields = string.flags & StringBlock::kUnitsInString ? sizeof(StringBlock) : 0;
  return (BlockSize(block) - fields) / sizeof(char16_t);
}

// Units in a block of their own, which the string may change and grow.
void MoveToOwnUnits(EngineContext& ctx, StringBlock& string, uint64_t capacity) {
  // The capacity must cover string.length, because all present units are copied.
  char16_t* const own = GcResize<char16_t>(ctx, nullptr, std::max<uint64_t>(capacity, 1));
  std::copy_n(string.units, string.length, own);
  string.units = own;
  string.flags = StringBlock::kOwnsSpare;
}

}  // namespace

ScriptValue NewUnfilledString(EngineContext& ctx, uint64_t length) {
  if (length == 0) return MakeString(ctx, StringBlock::kOwnsSpare, nullptr, 0);
  // Divides the limit, since multiplying an unchecked length could overflow.
  if (length > (kMaxBlockSize - sizeof(StringBlock)) / sizeof(char16_t)) RaiseOutOfMemory(ctx);
  auto* const block = new (GcAlloc(ctx, sizeof(StringBlock) + length * sizeof(char16_t)))
      StringBlock{StringBlock::kOwnsSpare | StringBlock::kUnitsInString,
                  static_cast<uint32_t>(length), nullptr, nullptr};
  block->units = reinterpret_cast<char16_t*>(block + 1);
  return {.tag = Tag::kString, .string = block};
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
  // With "abc" + "de", the copy fills units 3 and 4. The first string keeps length 3 but gives up
  // the room, and the result covers 5. Appending to "abc" again then takes a new block, so "de"
  // stays intact.
  head.flags = (head.flags & ~StringBlock::kOwnsSpare) | StringBlock::kSharesUnits;
  // The result needs this flag too, or unitsBlock() would take the units for the start of a block.
  const uint32_t where = head.flags & StringBlock::kUnitsInString;
  return MakeString(ctx, StringBlock::kOwnsSpare | StringBlock::kSharesUnits | where, head.units,
                    length);
}

void ReserveOwnUnits(EngineContext& ctx, StringBlock& string, uint64_t length) {
  const bool shared = string.flags & StringBlock::kSharesUnits;
  // Room alone is not enough: a change to shared units would show in the other strings.
  if (!shared && length <= CapacityOf(string)) return;
  if (shared || string.flags & StringBlock::kUnitsInString) {
    MoveToOwnUnits(ctx, string, length);
  } else {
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
