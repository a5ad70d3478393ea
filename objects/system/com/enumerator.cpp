#include "objects/system/com/enumerator.h"

#include "engine/runtime/host_members.h"
#include "objects/system/com/active_x_object.h"
#include "objects/system/com/member_call.h"
#include "objects/system/com/variant_values.h"

namespace tolvex {
namespace {

// The position is only a count of moveNext's calls. It is item that moves the COM enumerator.
struct Enumerator : HostInstance {
  Enumerator(ComPtr<IEnumVARIANT> source, int64_t total) : items(std::move(source)), count(total) {}

  ComPtr<IEnumVARIANT> items;
  int64_t count;
  int64_t position = 0;
};

ComPtr<IEnumVARIANT> NewEnumOf(EngineContext& ctx, IDispatch* collection) {
  const auto member = FindTypeMember(collection, "_NewEnum", INVOKE_FUNC);
  const Variant result = member ? InvokeTypeMember(ctx, collection, *member, {}) : Variant();
  const bool is_object = result.vt == VT_UNKNOWN || result.vt == VT_DISPATCH;
  return ComQuery<IEnumVARIANT>(is_object ? result.punkVal : nullptr);
}

ScriptValue Construct(HostCall& call) {
  const ComPtr<IDispatch> collection(DispatchOf(call.arg(0)));
  const auto count_member = FindTypeMember(collection.get(), "Count", INVOKE_FUNC);
  if (!count_member) return Null();
  const ComPtr<IEnumVARIANT> items = NewEnumOf(call.ctx, collection.get());
  if (!items) return Null();
  const ScriptValue count = CallTypeMember(call.ctx, collection.get(), *count_member, {});
  return count.isInteger() ? call.newInstance<Enumerator>(items, count.integer) : Null();
}

ScriptValue AtEnd(HostCall& call) {
  const auto& enumerator = call.self<Enumerator>();
  return Boolean(enumerator.position >= enumerator.count);
}

ScriptValue Item(HostCall& call) {
  Variant item;
  ULONG fetched = 0;
  if (call.self<Enumerator>().items->Next(1, &item, &fetched) != S_OK) return Undefined();
  return VariantToValue(call.ctx, item);
}

ScriptValue MoveFirst(HostCall& call) {
  auto& enumerator = call.self<Enumerator>();
  if (SUCCEEDED(enumerator.items->Reset())) enumerator.position = 0;
  return Undefined();
}

ScriptValue MoveNext(HostCall& call) {
  ++call.self<Enumerator>().position;
  return Undefined();
}

constexpr Member kMembers[] = {
    Method("atEnd", AtEnd),
    Method("item", Item),
    Method("moveFirst", MoveFirst),
    Method("moveNext", MoveNext),
};
constexpr ClassDefinition kClass = {"Enumerator", kMembers, Construct, Construct};

}  // namespace

void RegisterEnumeratorScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
