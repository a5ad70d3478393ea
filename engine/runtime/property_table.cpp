#include "engine/runtime/property_table.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/runtime/atoms.h"
#include "engine/runtime/context.h"
#include "engine/runtime/heap.h"
#include "engine/runtime/strings.h"

namespace tolvex {
namespace {

size_t BucketOf(std::string_view name) {
  return StringHash(name) % PropertyTable::kNameBuckets;
}

// The link that points to the name's entry, or the null link at the end of its bucket.
PropertyName*& FindPropertyName(const PropertyTable& table, std::string_view name) {
  PropertyName** link = &(*table.name_buckets)[BucketOf(name)];
  while (*link && (*link)->name != name) link = &(*link)->next;
  return *link;
}

void AddPropertyName(EngineContext& ctx, PropertyTable& table, uint32_t slot) {
  const std::string_view name = AtomName(ctx, table.slots[slot].atom);
  const size_t bucket = BucketOf(name);
  PropertyName*& head = (*table.name_buckets)[bucket];
  head = GcNew(ctx, PropertyName{head, name, slot});
  ++(*table.bucket_counts)[bucket];
}

void RemovePropertyName(PropertyTable& table, std::string_view name) {
  PropertyName*& link = FindPropertyName(table, name);
  if (!link) return;
  link = link->next;
  --(*table.bucket_counts)[BucketOf(name)];
}

void BuildPropertyNameIndex(EngineContext& ctx, PropertyTable& table) {
  if (table.name_buckets) return;
  table.bucket_counts = GcNew<std::array<uint32_t, PropertyTable::kNameBuckets>>(ctx);
  table.name_buckets = GcNew<std::array<PropertyName*, PropertyTable::kNameBuckets>>(ctx);
  for (uint32_t slot = 0; slot < table.slot_count; ++slot) {
    if (table.slots[slot].hasName()) AddPropertyName(ctx, table, slot);
  }
}

// Room for `count` slots, which leaves the table's own block once they do not fit in it.
void ReserveSlots(EngineContext& ctx, PropertyTable& table, uint64_t count) {
  if (!table.hasInlineSlots()) {
    table.slots = GcResize(ctx, table.slots, count);
  } else if (count > PropertyTable::kInlineSlots) {
    PropertySlot* const slots = GcResize<PropertySlot>(ctx, nullptr, count);
    std::copy_n(table.slots, table.slot_count, slots);
    table.slots = slots;
  }
}

void GrowSlots(EngineContext& ctx, PropertyTable& table, uint64_t count) {
  ReserveSlots(ctx, table, count);
  while (table.slot_count < count) table.slots[table.slot_count++] = {kNamelessSlot};
}

// The caller fills it.
uint32_t AppendSlot(EngineContext& ctx, PropertyTable& table) {
  ReserveSlots(ctx, table, uint64_t{table.slot_count} + 1);
  return table.slot_count++;
}

void WriteSlot(PropertySlot& slot, AtomIndex atom, const ScriptValue& value) {
  slot.atom = atom;
  Store(slot.value, value);
}

void FillSlot(EngineContext& ctx, PropertyTable& table, uint32_t slot, AtomIndex atom,
              const ScriptValue& value) {
  WriteSlot(table.slots[slot], atom, value);
  if (table.name_buckets) AddPropertyName(ctx, table, slot);
}

void FreeSlot(EngineContext& ctx, PropertyTable& table, PropertySlot& slot) {
  if (table.name_buckets && slot.hasName()) RemovePropertyName(table, AtomName(ctx, slot.atom));
  slot = {kFreeSlot};
}

// A table this small is searched by atom, and gets no name index until for-in asks for one.
constexpr uint32_t kLargestUnindexedTable = 8;

PropertySlot* FindSlotByName(EngineContext& ctx, PropertyTable& table, std::string_view name) {
  if (!table.name_buckets && table.slot_count <= kLargestUnindexedTable) {
    const std::optional<AtomIndex> atom = FindAtom(ctx, name);
    if (!atom) return nullptr;  // no slot can have a name that no atom has
    const auto slots = table.allSlots();
    const auto slot = std::ranges::find(slots, *atom, &PropertySlot::atom);
    return slot != slots.end() ? &*slot : nullptr;
  }
  BuildPropertyNameIndex(ctx, table);
  const PropertyName* const entry = FindPropertyName(table, name);
  return entry ? &table.slots[entry->slot] : nullptr;
}

PropertySlot* FindSlotByKey(EngineContext& ctx, PropertyTable& table, const ScriptValue& key) {
  if (key.isString()) return FindSlotByName(ctx, table, StringValueToAnsi(key));
  const bool is_position = key.isInteger() && key.integer >= 0 && key.integer < table.slot_count;
  return is_position ? &table.slots[key.integer] : nullptr;
}

}  // namespace

PropertyTable* NewPropertyTable(EngineContext& ctx) {
  constexpr size_t kBytes =
      sizeof(PropertyTable) + PropertyTable::kInlineSlots * sizeof(PropertySlot);
  static_assert(kBytes <= 128, "a table and its inline slots share a block of 128 bytes");
  auto* const table = new (GcAlloc(ctx, kBytes)) PropertyTable{};
  table->slots = table->inlineSlots();
  return table;
}

PropertyTable* NewDerivedTable(EngineContext& ctx, PropertyTable* prototype) {
  PropertyTable* const table = NewPropertyTable(ctx);
  const uint32_t slot = AppendSlot(ctx, *table);
  FillSlot(ctx, *table, slot, kProtoAtom, prototype ? ObjectValue(prototype) : Null());
  return table;
}

namespace {

// With a hint, each table is tried there first, and the hint moves to where the name is found.
const ScriptValue* FindAlongPrototypes(const PropertyTable* table, AtomIndex atom, uint16_t* hint) {
  // A script can close its prototypes into a ring. The walk notes where it is at every power of
  // two, and so meets that table again within two rounds.
  const PropertyTable* landmark = nullptr;
  for (uint32_t step = 1; table && table != landmark; ++step) {
    if (std::has_single_bit(step)) landmark = table;
    if (hint && *hint < table->slot_count && table->slots[*hint].atom == atom) {
      return &table->slots[*hint].value;
    }
    const PropertyTable* prototype = nullptr;
    for (uint32_t position = 0; position < table->slot_count; ++position) {
      const PropertySlot& slot = table->slots[position];
      if (slot.atom == atom) {
        if (hint) *hint = static_cast<uint16_t>(position);
        return &slot.value;
      }
      if (slot.atom == kProtoAtom && slot.value.isObject()) prototype = slot.value.object;
    }
    table = prototype;
  }
  return nullptr;
}

}  // namespace

const ScriptValue* FindProperty(const PropertyTable* table, AtomIndex atom) {
  return FindAlongPrototypes(table, atom, nullptr);
}

const ScriptValue* FindProperty(SlotHints& hints, const PropertyTable* table, AtomIndex atom) {
  return FindAlongPrototypes(table, atom, &hints.of(atom));
}

ScriptValue GetProperty(const PropertyTable* table, AtomIndex atom) {
  const ScriptValue* const value = FindProperty(table, atom);
  return value ? *value : Undefined();
}

ScriptValue GetProperty(EngineContext& ctx, const PropertyTable* table, std::string_view name) {
  return GetProperty(table, InternAtom(ctx, name));
}

void SetProperty(EngineContext& ctx, PropertyTable* table, AtomIndex atom, ScriptValue value) {
  uint16_t& hint = ctx.slot_hints.of(atom);
  if (hint < table->slot_count && table->slots[hint].atom == atom) {
    Store(table->slots[hint].value, value);
    return;
  }
  const PropertySlot* last_free = nullptr;
  for (PropertySlot& slot : table->allSlots()) {
    if (slot.atom == atom) {
      Store(slot.value, value);
      hint = static_cast<uint16_t>(&slot - table->slots);
      return;
    }
    if (slot.atom == kFreeSlot) last_free = &slot;
  }
  const uint32_t slot = last_free ? last_free - table->slots : AppendSlot(ctx, *table);
  FillSlot(ctx, *table, slot, atom, value);
  hint = static_cast<uint16_t>(slot);
}

void SetProperty(EngineContext& ctx, PropertyTable* table, std::string_view name,
                 ScriptValue value) {
  SetProperty(ctx, table, InternAtom(ctx, name), value);
}

void DeleteProperty(EngineContext& ctx, PropertyTable* table, AtomIndex atom) {
  for (PropertySlot& slot : table->allSlots()) {
    if (slot.atom == atom) return FreeSlot(ctx, *table, slot);
  }
}

ScriptValue GetPropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key) {
  const PropertySlot* const slot = FindSlotByKey(ctx, *table, key);
  return slot ? slot->value : Undefined();
}

void SetPropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key,
                      ScriptValue value) {
  if (key.isString()) {
    const std::string name = StringValueToAnsi(key);
    if (PropertySlot* const slot = FindSlotByName(ctx, *table, name)) {
      slot->value = value;
    } else {
      const AtomIndex atom = InternAtom(ctx, name);
      FillSlot(ctx, *table, AppendSlot(ctx, *table), atom, value);
    }
  } else if (key.isInteger() && key.integer >= 0) {
    GrowSlots(ctx, *table, static_cast<uint64_t>(key.integer) + 1);
    PropertySlot& slot = table->slots[key.integer];
    if (slot.atom == kFreeSlot) slot.atom = kNamelessSlot;  // or the next new name would take it
    slot.value = value;
  }
}

void DeletePropertyByKey(EngineContext& ctx, PropertyTable* table, const ScriptValue& key) {
  if (PropertySlot* const slot = FindSlotByKey(ctx, *table, key)) FreeSlot(ctx, *table, *slot);
}

std::optional<std::string_view> PropertyNameAt(EngineContext& ctx, PropertyTable* table,
                                               int64_t position) {
  if (position < 0) return std::nullopt;
  BuildPropertyNameIndex(ctx, *table);
  for (size_t bucket = 0; bucket < PropertyTable::kNameBuckets; ++bucket) {
    const uint32_t count = (*table->bucket_counts)[bucket];
    if (position < count) {
      const PropertyName* entry = (*table->name_buckets)[bucket];
      while (position-- > 0) entry = entry->next;
      return entry->name;
    }
    position -= count;
  }
  return std::nullopt;
}

}  // namespace tolvex
