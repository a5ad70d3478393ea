/*
 * Saves global script variables to an INI file, one section for each value, and loads them back.
 * Save walks each named variable with WriteDataValue, which turns it and what it contains into a
 * list of changes that ChangeProfileFile then receives in one call. Load takes the sections in the
 * order that the file gives them, makes a value from each and puts it in the cell that the
 * section's dotted name leads to. A container's section has to come before those of its members,
 * since loading it makes the empty container that they fill. The walk therefore lists a parent
 * ahead of its members.
 */
#include "objects/system/registry/data_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "base/ascii.h"
#include "framework/ansi_text.h"
#include "objects/system/registry/data_file_text.h"
#include "objects/system/registry/profile.h"
#include "objects/system/registry/profile_changes.h"
#include "objects/system/results.h"

namespace tolvex {
namespace {

// The names are the ones that ReadDataValue compares with, so a type added here needs a branch
// there. A value whose tag is not in the table is not saved.
constexpr std::pair<Tag, const char*> kTypeNames[] = {
    {Tag::kString, "string"}, {Tag::kInteger, "integer"}, {Tag::kBoolean, "boolean"},
    {Tag::kDouble, "float"},  {Tag::kObject, "object"},   {Tag::kArray, "array"},
};

// Both the saving and the loading side use this key, for a text that goes on after its first line.
constexpr char kWholeTextKey[] = "base64";

// Holds references only, so the file name and the section name have to outlive it. A section that
// the profile functions cannot be given reads as if its keys were missing.
struct Section {
  const std::string& file;
  const std::string& name;

  std::string read(const char* key, const char* fallback) const {
    return ReadProfileText(file, name, key, fallback).value_or(fallback);
  }
};

// What a save makes of the file, which is then written once.
struct SectionChanges {
  std::vector<ProfileChange>& changes;
  const std::string& name;

  void write(const char* key, std::string text) const {
    changes.push_back({.kind = ProfileChange::Kind::kSetValue,
                       .section = name,
                       .key = key,
                       .value = std::move(text)});
  }
  void remove(const char* key) const {
    changes.push_back({.kind = ProfileChange::Kind::kRemoveKey, .section = name, .key = key});
  }
};

// Nothing when a text is longer than the profile functions can read back whole.
std::optional<DataTexts> TextsOf(EngineContext& ctx, const ScriptValue& value) {
  // A double gets a text of its own that reads back to the same number, which the general
  // conversion to text need not give.
  const std::string text =
      value.isDouble() ? DataNumberText(value.number) : ValueToAnsi(ctx, value);
  DataTexts texts = DataTextsOf(text);
  // The whole text is checked apart from its line: base64 makes four characters of every three
  // bytes, and it covers the lines after the first too, so it can be too long where the line fits.
  const bool fits = AnsiText(texts.line) && (!texts.whole || AnsiText(texts.whole));
  return fits ? std::optional(std::move(texts)) : std::nullopt;
}

void WriteSimpleValue(const SectionChanges& section, DataTexts texts) {
  section.write("value", std::move(texts.line));
  if (texts.whole) {
    section.write(kWholeTextKey, std::move(*texts.whole));
  } else {
    // A key left from an earlier save could still count. With "a" saved over a text of the two
    // lines "a" and "b", the old whole text begins with the same first line, and loading would
    // bring both lines back.
    section.remove(kWholeTextKey);
  }
}

// The name is the full dotted path, and the depth is the number of containers above the value: 0
// for "scores", 1 for "scores.1".
struct NamedValue {
  std::string name;
  ScriptValue value;
  size_t depth = 0;
};

// Gives the direct members only; WriteDataValue goes deeper by putting them on its own list.
// Property slots without a name are left out, as no path could lead to them.
std::vector<NamedValue> MembersOf(EngineContext& ctx, const NamedValue& parent) {
  std::vector<NamedValue> members;
  const auto add = [&](const std::string& name, const ScriptValue& value) {
    members.push_back({parent.name + '.' + name, value, parent.depth + 1});
  };
  if (parent.value.isArray()) {
    ForEachElement(*parent.value.array, [&](const ArrayElement& element) {
      add(std::to_string(element.index), *element.value);
    });
  } else if (parent.value.isObject()) {
    for (const PropertySlot& slot : parent.value.object->allSlots()) {
      if (slot.hasName()) add(AtomName(ctx, slot.atom), slot.value);
    }
  }
  return members;
}

// What makes two arrays or objects the same one. Null for other values.
const void* IdentityOf(const ScriptValue& value) {
  if (value.isArray()) return value.array;
  return value.isObject() ? value.object : nullptr;
}

// Depth first, with a list of its own, so that no nesting is too deep for it. False when a value
// was left out because its name or its text does not fit.
bool WriteDataValue(EngineContext& ctx, std::vector<ProfileChange>& changes, NamedValue top) {
  bool all_fit = true;
  std::vector<NamedValue> pending = {std::move(top)};
  std::vector<const void*> ancestors;
  while (!pending.empty()) {
    const NamedValue next = std::move(pending.back());
    pending.pop_back();
    // Cuts the list back to the containers on the path to this value. After "scores.0" at depth 1
    // the list holds two entries, and "scores.1", also at depth 1, cuts it to one, that of
    // "scores".
    ancestors.resize(next.depth);

    const auto type =
        std::ranges::find(kTypeNames, next.value.tag, &std::pair<Tag, const char*>::first);
    const void* const identity = IdentityOf(next.value);
    // Only a container inside itself is left out. One that is reached by two separate paths is
    // written under both. A simple value has a null identity, which matches nothing here, as its
    // ancestors are all containers.
    const bool closes_cycle = std::ranges::count(ancestors, identity) > 0;
    const bool breaks_line = FirstLine(next.name) != next.name;
    // These are passed over without making the result false, unlike the values below whose name or
    // text does not fit.
    if (type == std::end(kTypeNames) || closes_cycle || breaks_line) continue;
    auto texts = identity ? std::nullopt : TextsOf(ctx, next.value);
    if (!AnsiText(next.name) || (!identity && !texts)) {
      all_fit = false;
      continue;
    }

    const SectionChanges section = {changes, next.name};
    section.write("type", type->second);
    if (texts) WriteSimpleValue(section, std::move(*texts));

    ancestors.push_back(identity);
    const std::vector<NamedValue> members = MembersOf(ctx, next);
    // The last entry is taken first, so the members go on in reverse to be written in their own
    // order.
    pending.insert(pending.end(), members.rbegin(), members.rend());
  }
  return all_fit;
}

// The member's cell, made if it is missing. Null when the parent can have no such member.
ScriptValue* MemberCell(EngineContext& ctx, const ScriptValue parent, const std::string& name) {
  // The parent is a copy, because interning the name may move the cell that it was read from.
  if (parent.isObject()) {
    const AtomIndex atom = InternAtom(ctx, name);
    if (!FindPropertySlot(parent.object, atom)) SetProperty(ctx, parent.object, atom, Undefined());
    return FindPropertySlot(parent.object, atom);
  }
  const int64_t index = std::strtoll(name.c_str(), nullptr, 10);
  if (!parent.isArray() || index < 0) return nullptr;
  if (!ArrayGetElement(parent, index)) ArraySetElement(ctx, parent, index, Undefined());
  // The length has to cover the new index: "scores.4" makes an array of two elements five long.
  parent.array->length = std::max(parent.array->length, static_cast<uint64_t>(index) + 1);
  return ArrayGetElement(parent, index);
}

// The cell stays where it is until the next name is interned or the next member added.
ScriptValue* ResolveDataPath(EngineContext& ctx, const std::string& section_name) {
  const std::vector<std::string_view> pieces = SplitAtAny(section_name, ". ");
  if (pieces.empty()) return nullptr;
  const AtomIndex global = InternAtom(ctx, pieces[0]);
  // The first piece is interned before the pointer is taken, as interning could move the cell. For
  // "scores.1" this is the cell of the global "scores", and the loop goes on to its element 1.
  ScriptValue* cell = &ctx.globals[global];
  for (size_t i = 1; cell && i < pieces.size(); ++i) {
    cell = MemberCell(ctx, *cell, std::string(pieces[i]));
  }
  return cell;
}

std::string ReadString(const Section& section) {
  return DataTextOf(section.read("value", ""), section.read(kWholeTextKey, ""));
}

// A container comes back empty, for the sections after it to fill. Nothing for an unknown type.
std::optional<ScriptValue> ReadDataValue(EngineContext& ctx, const Section& section) {
  // A section without a "type" key is taken for a string, and the case of the type's name does not
  // matter.
  const std::string type = ToLowerAscii(section.read("type", "string"));
  if (type == "string") return AnsiToStringValue(ctx, ReadString(section));
  if (type == "integer") {
    return Integer(std::strtoll(section.read("value", "0").c_str(), nullptr, 10));
  }
  if (type == "boolean") return Boolean(EqualsIgnoringCase(section.read("value", "false"), "true"));
  if (type == "float") {
    return DoubleOrNaN(std::strtod(section.read("value", "0.").c_str(), nullptr));
  }
  if (type == "object") return NewObjectValue(ctx);
  if (type == "array") return NewArrayValue(ctx);
  return std::nullopt;
}

// The result tells only whether the file had any sections. One with an unknown type, or a path
// that leads nowhere, is passed over without changing it.
ScriptValue Load(HostCall& call) {
  const auto file = call.ansi(0);
  if (!file) return Boolean(false);
  const std::vector<std::string> names =
      ReadProfileSectionNames(*file).value_or(std::vector<std::string>());
  for (const std::string& name : names) {
    if (!AnsiText(name)) continue;  // none of the profile functions can be given its name
    const std::optional<ScriptValue> value = ReadDataValue(call.ctx, {*file, name});
    // Looked up after the value is made, so that nothing is interned or added between finding the
    // cell and filling it.
    ScriptValue* const cell = ResolveDataPath(call.ctx, name);
    if (cell && value) *cell = *value;
  }
  return Boolean(!names.empty());
}

// Does nothing unless there are a file name and at least one variable name, all of them strings.
ScriptValue Save(HostCall& call) {
  if (call.count() < 2 || !std::ranges::all_of(call.arguments(), &ScriptValue::isString)) {
    return Undefined();
  }
  const auto file = AnsiPath(call.ansi(0));
  if (!file) return Boolean(false);
  std::vector<ProfileChange> changes;
  bool all_fit = true;
  for (int i = 1; i < call.count(); ++i) {
    const std::string name = *call.ansi(i);
    if (name.empty()) continue;
    // A value that does not fit does not stop the others from being saved; it only makes the
    // result false.
    all_fit &= WriteDataValue(call.ctx, changes, {name, GetGlobal(call.ctx, name)});
  }
  // The file is changed first and the flag looked at after. The other way round, one value that
  // does not fit would keep all the rest from being written.
  return Boolean(ChangeProfileFile(*file, changes) && all_fit);
}

// DeleteFileA would look for a bare name in the current folder, where the profile functions look
// in the Windows folder, so the path is worked out first. The script is not told whether a file
// was deleted.
ScriptValue Remove(HostCall& call) {
  // The file that load and save find.
  if (const auto file = AnsiPath(call.ansi(0))) DeleteFileA(ProfileFilePath(*file).c_str());
  return Undefined();
}

constexpr Member kMembers[] = {
    StaticMethod("load", Load),
    StaticMethod("save", Save),
    StaticMethod("remove", Remove),
};

constexpr ClassDefinition kClass = {"DataFile", kMembers, MakeDatalessInstance,
                                    MakeDatalessInstance};

}  // namespace

void RegisterDataFileScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
