/*
 * Reads and writes named properties of script values. A plain object goes straight to its table.
 * For other values the class's property operation has the first say; if it declines, "__proto__"
 * is handled, and then the tables are used. In that last step SetValueProperty changes only a
 * property that it finds, while StoreValueProperty also adds new ones and warns when there is no
 * place for them.
 */
#include "engine/runtime/value_properties.h"

#include "engine/runtime/array.h"
#include "engine/runtime/function.h"
#include "engine/runtime/host_class.h"
#include "engine/runtime/property_table.h"
#include "engine/runtime/strings.h"
#include "engine/runtime/warnings.h"

namespace tolvex {
namespace {

// Where a string, an array or a function keeps its table.
PropertyTable** ValueTableField(const ScriptValue& value) {
  if (value.isString()) return &value.string->properties;
  if (value.isArray()) return &value.array->properties;
  if (value.isFunction()) return &value.function->properties;
  return nullptr;
}

// True means that the class has dealt with the access, and the callers stop there. A class without
// the operation declines every name.
bool OfferToClass(EngineContext& ctx, HostClass& host_class, const ScriptValue& self,
                  AtomIndex name, Access access, ScriptValue& value) {
  return host_class.property && host_class.property(ctx, host_class, self, name, access, value);
}

// The objects of a native class that has no property operation have no properties at all.
HostClass* ClassWithProperties(const EngineContext& ctx, const ScriptValue& value) {
  HostClass* const host_class = ClassOfValue(ctx, value);
  return value.isHostObject() && !host_class->property ? nullptr : host_class;
}

// The table that receives the properties which a script adds.
PropertyTable* WritableTable(EngineContext& ctx, const ScriptValue& value) {
  return value.isHostObject() ? value.host->table() : EnsureValuePropertyTable(ctx, value);
}

// On anything but a plain object, "__proto__" stands for the table itself.
bool ReplaceTable(const ScriptValue& value, const ScriptValue& replacement) {
  PropertyTable** field = value.isHostObject() ? &value.host->table() : ValueTableField(value);
  // A number has no table field and ends here, as does a replacement that is not a plain object;
  // nothing has changed then.
  if (!field || !replacement.isObject()) return false;
  *field = replacement.object;
  return true;
}

bool OverwriteProperty(EngineContext& ctx, PropertyTable* table, AtomIndex name,
                       const ScriptValue& stored) {
  if (!FindProperty(table, name)) return false;
  SetProperty(ctx, table, name, stored);
  return true;
}

std::optional<ScriptValue> Found(const ScriptValue* property) {
  return property ? std::optional(*property) : std::nullopt;
}

}  // namespace

PropertyTable* OwnPropertyTable(const ScriptValue& value) {
  if (value.isObject()) return value.object;
  if (value.isHostObject()) return value.host->properties;
  PropertyTable** const field = ValueTableField(value);
  return field ? *field : nullptr;
}

PropertyTable* EnsureValuePropertyTable(EngineContext& ctx, const ScriptValue& value) {
  PropertyTable** const field = ValueTableField(value);
  if (!field) return nullptr;
  // The first table derives from the prototype of the value's class, and later calls return that
  // same table. Only strings, arrays and functions get this far, so the tag is enough to pick the
  // class.
  if (!*field) *field = NewDerivedTable(ctx, ctx.classOf(value.tag)->prototype);
  return *field;
}

std::optional<ScriptValue> GetValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name) {
  if (value.isObject()) return Found(FindProperty(ctx.slot_hints, value.object, name));
  HostClass* const host_class = ClassWithProperties(ctx, value);
  if (!host_class) return std::nullopt;

  ScriptValue result;
  if (OfferToClass(ctx, *host_class, value, name, Access::kRead, result)) return result;
  if (name == kProtoAtom) {
    // Even a read of "__proto__" can create the table: a string without one gets it here, so what
    // a script adds through the result stays with the string. A number yields nothing.
    PropertyTable* const table = WritableTable(ctx, value);
    return table ? std::optional(ObjectValue(table)) : std::nullopt;
  }
  if (value.isHostObject()) return Found(FindProperty(value.host->table(), name));
  // An ordinary read creates no table. The class's prototype is searched whenever this lookup
  // fails, even after "__proto__" has been replaced.
  if (const ScriptValue* own = FindProperty(OwnPropertyTable(value), name)) return *own;
  return Found(FindProperty(host_class->prototype, name));
}

bool SetValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name, ScriptValue stored) {
  if (value.isObject()) return OverwriteProperty(ctx, value.object, name, stored);
  HostClass* const host_class = ClassWithProperties(ctx, value);
  if (!host_class) return false;

  if (OfferToClass(ctx, *host_class, value, name, Access::kWrite, stored)) return true;
  if (name == kProtoAtom) return ReplaceTable(value, stored);
  return OverwriteProperty(ctx, OwnPropertyTable(value), name, stored) ||
         (value.isHostObject() && OverwriteProperty(ctx, host_class->prototype, name, stored));
}

void StoreValueProperty(EngineContext& ctx, ScriptValue value, AtomIndex name, ScriptValue stored) {
  if (value.isObject()) return SetProperty(ctx, value.object, name, stored);
  HostClass* const host_class = ClassWithProperties(ctx, value);
  if (host_class && OfferToClass(ctx, *host_class, value, name, Access::kWrite, stored)) return;

  if (host_class && name == kProtoAtom) {
    if (!ReplaceTable(value, stored)) Warn(ctx, Warning::kWrongPropertyType, name);
  } else if (PropertyTable* const table = host_class ? WritableTable(ctx, value) : nullptr) {
    SetProperty(ctx, table, name, stored);
  } else {
    // Reached by a native object whose class has no property operation, and by a value with no
    // place for a table, such as a number.
    Warn(ctx, Warning::kUndefinedProperty, name);
  }
}

}  // namespace tolvex
