/*
 * Turns names into small numbers through a chained hash table, and keeps the globals in a list
 * under the same numbers. Reading a global looks its name up without interning it, while writing
 * one interns it first.
 */
#include "engine/runtime/atoms.h"

#include "engine/runtime/context.h"

namespace tolvex {
namespace {

size_t BucketOf(const AtomTable& table, std::string_view name) {
  return StringHash(name) % table.buckets.size();
}

}  // namespace

std::optional<AtomIndex> FindAtom(const EngineContext& ctx, std::string_view name) {
  for (const Atom* atom = ctx.atoms.buckets[BucketOf(ctx.atoms, name)]; atom; atom = atom->next) {
    if (atom->name == name) return atom->index;
  }
  return std::nullopt;
}

AtomIndex InternAtom(EngineContext& ctx, std::string_view name) {
  if (const auto known = FindAtom(ctx, name)) return *known;

  AtomTable& table = ctx.atoms;
  const auto index = static_cast<AtomIndex>(table.atoms.size());
  const Atom*& bucket = table.buckets[BucketOf(table, name)];
  // The globals grow in step with the atoms, so that an interned atom can index them without a
  // test.
  ctx.globals.resize(index + 1);
  // The new atom takes the old head of the bucket as its next, and then becomes the head.
  bucket = &table.atoms.emplace_back(Atom{bucket, std::string(name), index});
  return index;
}

const std::string& AtomName(const EngineContext& ctx, AtomIndex atom) {
  const AtomTable& table = ctx.atoms;
  return static_cast<size_t>(atom) < table.atoms.size() ? table.atoms[atom].name
                                                        : table.unknown_name;
}

ScriptValue GetGlobal(const EngineContext& ctx, std::string_view name) {
  const auto atom = FindAtom(ctx, name);
  return atom ? ctx.globals[*atom] : Undefined();
}

void SetGlobal(EngineContext& ctx, std::string_view name, ScriptValue value) {
  const AtomIndex atom = InternAtom(ctx, name);
  ctx.globals[atom] = value;
}

}  // namespace tolvex
