#include "objects/system/com/active_x_object.h"

#include <map>

#include "engine/runtime/host_members.h"
#include "framework/ansi_text.h"
#include "framework/application.h"
#include "framework/handles.h"
#include "objects/app/system_message.h"
#include "objects/system/com/event_sink.h"
#include "objects/system/com/member_call.h"
#include "objects/system/com/property_notify_sink.h"

namespace tolvex {
namespace {

struct ActiveXState : ClassState {
  const OleSession ole;  // for the engine's life, and the projector's holds it anyway
  EventMemberCache event_members;
  std::map<IEnumVARIANT*, ComPtr<IEnumVARIANT>> lent_enumerators;
};

struct ActiveXObject : HostInstance {
  explicit ActiveXObject(IDispatch* object) : dispatch(object) {}
  ~ActiveXObject() override {
    events->Unadvise();
    stopNotifications();
  }

  void stopNotifications() {
    if (const auto sink = std::move(notifications)) sink->Unadvise();
  }

  ComPtr<IDispatch> dispatch;
  std::vector<IID> sources;
  ComPtr<ScriptEventSink> events = MakeComObject<ScriptEventSink>(*this);
  ComPtr<ScriptPropertyNotifySink> notifications;
};

HRESULT BindToDisplayName(const std::u16string& name, ComPtr<IDispatch>& object) {
  ComPtr<IBindCtx> context;
  ComPtr<IMoniker> moniker;
  ULONG eaten = 0;
  HRESULT status = CreateBindCtx(0, context.put());
  if (FAILED(status)) return status;
  status = MkParseDisplayName(context.get(), AsWide(name), &eaten, moniker.put());
  if (FAILED(status)) return status;
  return moniker->BindToObject(context.get(), nullptr, IID_IDispatch, object.putVoid());
}

ScriptValue Construct(HostCall& call) {
  if (!call.arg(0).isString()) return Null();
  ComPtr<IDispatch> object;
  const std::optional<CLSID> class_id = ClassIdFromName(call.arg(0));
  const HRESULT status =
      class_id ? CoCreateInstance(*class_id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  IID_IDispatch, object.putVoid())
               : BindToDisplayName(StringValueToWide(call.arg(0)), object);
  if (SUCCEEDED(status) && object) return NewActiveXObject(call.ctx, object.get());
  FormatSystemError(call.ctx, status);
  return Null();
}

ScriptValue CallServerExport(const HostCall& call, const char* name) {
  const auto path = AnsiPath(call.ansi(0));
  const UniqueLibrary library(path ? LoadLibraryA(path->c_str()) : nullptr);
  const auto function = FindExport<HRESULT(WINAPI*)()>(library.get(), name);
  return Boolean(function && function() == S_OK);
}

ScriptValue RegisterServer(HostCall& call) {
  return CallServerExport(call, "DllRegisterServer");
}

ScriptValue UnregisterServer(HostCall& call) {
  return CallServerExport(call, "DllUnregisterServer");
}

ScriptValue CountTypeInfo(HostCall& call) {
  UINT count = 0;
  if (FAILED(call.self<ActiveXObject>().dispatch->GetTypeInfoCount(&count))) return Undefined();
  return Integer(count);
}

ScriptValue GetNotifying(HostCall& call) {
  return Boolean(static_cast<bool>(call.self<ActiveXObject>().notifications));
}

void SetNotifying(HostCall& call) {
  auto& object = call.self<ActiveXObject>();
  if (!call.toBoolean(0)) return object.stopNotifications();
  if (object.notifications) return;
  const auto sink = object.notifications = MakeComObject<ScriptPropertyNotifySink>();
  sink->Advise(object.dispatch.get());
}

// Unlike other handlers, these two are removed by a value that is no function.
template <ScriptHandler ScriptPropertyNotifySink::*kHandler>
void SetNotifyHandler(HostCall& call) {
  ScriptPropertyNotifySink* const sink = call.self<ActiveXObject>().notifications.get();
  if (!sink) return;
  (sink->*kHandler).clear();
  (sink->*kHandler).assign(call.ctx, call.arg(0));
}

// A put takes only a setter: a getter found in its place would be called with the new value as its
// argument.
std::optional<TypeMember> FindNamedMember(const HostCall& call, INVOKEKIND wanted) {
  if (!call.hasInstance()) return std::nullopt;
  std::optional<TypeMember> member =
      FindTypeMember(call.self<ActiveXObject>().dispatch.get(), call.name(), wanted);
  const bool is_setter = member && (member->kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF));
  if (wanted == INVOKE_PROPERTYPUT && !is_setter) return std::nullopt;
  return member;
}

// object.Items(1) means object.Items.Item(1), where Items takes no arguments. One that takes them,
// as Item itself does, has had them already.
ScriptValue IndexIfCollection(const HostCall& call, const TypeMember& member,
                              const ScriptValue& result) {
  if (member.kind != INVOKE_PROPERTYGET || !member.parameters.empty()) return result;
  if (!DispatchOf(result) || call.count() != 1 || !call.integer(0)) return result;
  const RootedValue collection(call.ctx, result);
  ScriptValue item = result;
  CallClassMethod(call.ctx, result, InternAtom(call.ctx, "Item"), call.arguments(), item);
  return item;
}

template <INVOKEKIND kWanted>
ScriptValue UseComMember(HostCall& call) {
  const std::optional<TypeMember> member = FindNamedMember(call, kWanted);
  if (!member) return call.decline();
  const ScriptValue result = CallTypeMember(call.ctx, call.self<ActiveXObject>().dispatch.get(),
                                            *member, call.arguments());
  return IndexIfCollection(call, *member, result);
}

void SetComProperty(HostCall& call) {
  if (call.hasInstance() && call.arg(0).isFunction()) {
    const auto& object = call.self<ActiveXObject>();
    const EventMemberCache& cache = call.state<ActiveXState>().event_members;
    if (const EventMember* event = cache.find(object.sources, call.name())) {
      return object.events->SetHandler(call.ctx, *event, call.arg(0));
    }
  }
  UseComMember<INVOKE_PROPERTYPUT>(call);
}

constexpr Member kMembers[] = {
    Method("GetTypeInfoCount", CountTypeInfo),
    Property("OnPropertyChanged", nullptr, SetNotifyHandler<&ScriptPropertyNotifySink::on_changed>),
    Property("OnPropertyWillChange", nullptr,
             SetNotifyHandler<&ScriptPropertyNotifySink::on_request_edit>),
    Property("EnablePropertyNotify", GetNotifying, SetNotifying),
    StaticMethod("register", RegisterServer),
    StaticMethod("unregister", UnregisterServer),
};

constexpr ClassDefinition kClass = {
    .name = "ActiveXObject",
    .members = kMembers,
    .construct = Construct,
    .call = Construct,
    .other_method = UseComMember<INVOKE_FUNC>,
    .other_get = UseComMember<INVOKE_PROPERTYGET>,
    .other_set = SetComProperty,
};

}  // namespace

void RegisterActiveXObjectScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<ActiveXState>());
}

ScriptValue NewActiveXObject(EngineContext& ctx, IDispatch* dispatch) {
  // A call into a server can pump messages, and so run scripts.
  const RootedValue value(ctx, NewInstance<ActiveXObject>(ctx, kClass, dispatch));
  ActiveXObject& object = *InstanceOf<ActiveXObject>(value.get());
  object.sources = StateOf<ActiveXState>(ctx, kClass).event_members.learnSourcesOf(dispatch);
  object.events->Advise(dispatch, object.sources);
  return value.get();
}

IDispatch* DispatchOf(const ScriptValue& value) {
  const auto* const object = InstanceOf<ActiveXObject>(value);
  return object ? object->dispatch.get() : nullptr;
}

std::optional<CLSID> ClassIdFromName(const ScriptValue& name) {
  if (!name.isString()) return std::nullopt;
  const std::u16string text = StringValueToWide(name);
  CLSID class_id;
  const bool known = SUCCEEDED(CLSIDFromProgID(AsWide(text), &class_id)) ||
                     SUCCEEDED(CLSIDFromString(AsWide(text), &class_id));
  return known ? std::optional(class_id) : std::nullopt;
}

ScriptValue LendEnumerator(EngineContext& ctx, IEnumVARIANT* enumerator) {
  StateOf<ActiveXState>(ctx, kClass).lent_enumerators[enumerator] = ComPtr(enumerator);
  return Integer(reinterpret_cast<intptr_t>(enumerator));
}

}  // namespace tolvex
