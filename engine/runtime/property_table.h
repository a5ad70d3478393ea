// The storage of objects: named slots in the order in which they were added.
//
// o.name scans the slots for an atom and follows the "__proto__" slot. o[key] sees only the table's
// own slots: an integer is a slot's position, and a string goes through a name index, which is
// built when first needed and also gives the order of for-in.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/runtime/value.h"

namespace tolvex {

inline constexpr AtomIndex kFreeSlot = -1;
inline constexpr AtomIndex kNamelessSlot = -2;  // made by a store to o[integer]

// Slots have no attributes: every property can be read, written, enumerated and deleted.
struct PropertySlot {
  AtomIndex atom;
  ScriptValue value;

  bool hasName() const { return atom >= 0; }
};

struct PropertyName {
  PropertyName* next;
  std::string_view name;  // the atom's own text
  uint32_t slot;
};

// The first few slots lie in the table's own block, which saves a block for most objects.
struct PropertyTable {
  static constexpr size_t kNameBuckets = 128;
  static constexpr uint32_t kInlineSlots = 4;  // with the table, a block of 128 bytes

  // Null until the index is built; from then on it lists exactly the slots that have a name.
  std::array<PropertyName*, kNameBuckets>* name_buckets;
  std::array<uint32_t, kNameBuckets>* bucket_counts;
  uint32_t slot_count;
  PropertySlot* slots;

  std::span<PropertySlot> allSlots() const { return {slots, slot_count}; }

  // Where the slots are until there are more than kInlineSlots.
  PropertySlot* inlineSlots() const {
    return reinterpret_cast<PropertySlot*>(const_cast<PropertyTable*>(this) + 1);
  }
  bool hasInlineSlots() const { return slots == inlineSlots(); }
};

// Without even a "__proto__" slot.
PropertyTable* NewPropertyTable(EngineContext& ctx);

// With a "__proto__" slot, which holds null when there is no prototype.
PropertyTable* NewDerivedTable(EngineContext& ctx, PropertyTable* prototype);

// What `new Object()` gives.
inline ScriptValue NewObjectValue(EngineContext& ctx) {
  return ObjectValue(NewPropertyTable(ctx));
}

// Where each name was last found, in whichever table. Objects made alike have their names in the
// same places, so a lookup that starts there mostly ends there. A hint is only ever a guess.
struct SlotHints {
  std::array<uint16_t, 4096> positions{};

  uint16_t& of(AtomIndex atom) { return positions[static_cast<uint32_t>(atom) % positions.size()]; }
};

// The table's own slot, or null. These pointers end with the next store into the table.
inline ScriptValue* FindPropertySlot(const PropertyTable* table, AtomIndex atom) {
  for (PropertySlot& slot : table->allSlots()) {
    if (slot.atom == atom) return &slot.value;
  }
  return nullptr;
}

// The same, tried first at the hint.
inline ScriptValue* FindPropertySlot(SlotHints& hints, const PropertyTable* table, AtomIndex atom) {
  uint16_t& hint = hints.of(atom);
  if (hint < table->slot_count && table->slots[hint].atom == atom) return &table->slots[hint].value;
  for (uint32_t position = 0; position < table->slot_count; ++position) {
    if (table->slots[position].atom != atom) continue;
    hint = static_cast<uint16_t>(position);
    return &table->slots[position].value;
  }
  return nullptr;
}

// The table's own slot or an inherited one, or null. A null table has none.
const ScriptValue* FindProperty(const PropertyTable* table, AtomIndex atom);
const ScriptValue* FindProperty(SlotHints& hints, const PropertyTable* table, AtomIndex atom);

// Undefined where FindProperty gives null.
ScriptValue GetProperty(const PropertyTable* table, AtomIndex atom);
ScriptValue GetProperty(EngineContext& ctx, const PropertyTable* table, std::string_view name);

void SetProperty(EngineContext& ctx, PropertyTable* table, AtomIndex atom, ScriptValue value);
void SetProperty(EngineContext& ctx, PropertyTable* table, std::string_view name,
                 ScriptValue value);
void DeleteProperty(EngineContext& ctx, PropertyTable* table, AtomIndex atom);

// A key that is neither an integer nor a string finds nothing and stores nothing.
ScriptValue GetPropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key);
void SetPropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key,
                      ScriptValue value);
void DeletePropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key);

// The names in the order of for-in. For the order of the slots, walk allSlots().
std::optional<std::string_view> PropertyNameAt(EngineContext& ctx, PropertyTable* table,
                                               int64_t position);

}  // namespace tolvex
