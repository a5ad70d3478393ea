#include "objects/system/com/event_sink.h"

#include <algorithm>

#include "engine/runtime/errors.h"
#include "engine/runtime/property_table.h"
#include "objects/system/com/typed_variants.h"
#include "objects/system/com/variant_values.h"

namespace tolvex {
namespace {

constexpr std::string_view kBoxProperty = "value";

ScriptValue Box(EngineContext& ctx, const ScriptValue& value) {
  const ScriptValue box = NewObjectValue(ctx);
  SetProperty(ctx, box.object, kBoxProperty, value);
  return box;
}

}  // namespace

void ScriptEventSink::Advise(IUnknown* object, std::span<const IID> sources) {
  sources_.assign(sources.begin(), sources.end());
  for (const IID& source : sources) connections_.emplace_back().Connect(object, source, Identity());
}

void ScriptEventSink::Unadvise() {
  owner_ = nullptr;
  handlers_.clear();
  connections_.clear();
}

void ScriptEventSink::SetHandler(EngineContext& ctx, const EventMember& event,
                                 const ScriptValue& function) {
  const auto [entry, is_new] = handlers_.try_emplace(event.id, Handler{{}, event.out_parameters});
  entry->second.function.assign(ctx, function);
}

STDMETHODIMP ScriptEventSink::Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments,
                                     VARIANT* result, EXCEPINFO*, UINT*) {
  if (result) VariantInit(result);
  const auto found = handlers_.find(event);
  if (found == handlers_.end() || !found->second.function) return S_OK;
  return GuardComMethod([&] {
    const Handler handler = found->second;  // the script may delete its object, and this sink
    const ScriptValue owner = owner_->scriptValue();
    RunProtected(*handler.function.context(),
                 [&] { Deliver(handler, owner, arguments ? *arguments : DISPPARAMS{}); });
    return S_OK;
  });
}

void* ScriptEventSink::FindInterface(REFIID id) {
  return As<IDispatch>(std::count(sources_.begin(), sources_.end(), id) ? IID_IDispatch : id);
}

void ScriptEventSink::Deliver(const Handler& handler, const ScriptValue& owner,
                              const DISPPARAMS& arguments) {
  EngineContext& ctx = *handler.function.context();
  const UINT count = arguments.cArgs;

  // A conversion in either direction can run other scripts.
  std::vector<RootedValue> roots = {{ctx, owner}};
  std::vector<ScriptValue> values;
  for (UINT place = count; place-- > 0;) {
    const ScriptValue value = VariantToValue(ctx, arguments.rgvarg[place]);
    values.push_back(std::ranges::count(handler.out_parameters, place) ? Box(ctx, value) : value);
    roots.emplace_back(ctx, values.back());
  }

  handler.function.call(owner, values);

  for (const UINT place : handler.out_parameters) {
    if (place >= count) continue;
    const PropertyTable* const box = values[count - 1 - place].object;
    WriteByRefVariant(ctx, GetProperty(ctx, box, kBoxProperty), arguments.rgvarg[place]);
  }
}

}  // namespace tolvex
