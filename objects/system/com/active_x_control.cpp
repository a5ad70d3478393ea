#include "objects/system/com/active_x_control.h"

#include "engine/runtime/collector.h"
#include "engine/runtime/host_members.h"
#include "framework/ole/control_options.h"
#include "framework/window.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"
#include "objects/system/com/active_x_object.h"
#include "objects/system/com/property_bag.h"

namespace tolvex {
namespace {

constexpr UINT kControlId = 0xFFFF;
constexpr int kDefaultSide = 50;

struct ActiveXControl : HostInstance {
  explicit ActiveXControl(std::unique_ptr<CWnd> created) : host(std::move(created)) {}

  void mark(EngineContext& ctx) const override {
    GcMarkValue(ctx, control);
    GcMarkValue(ctx, window);
  }

  ScriptValue control;
  ScriptValue window;          // undefined for a control that has none
  std::unique_ptr<CWnd> host;  // takes the control with it
};

ScriptValue Destroy(HostCall& call) {
  auto& self = call.self<ActiveXControl>();
  self.control = self.window = Undefined();
  // The control's last events may call this again.
  if (const std::unique_ptr<CWnd> host = std::move(self.host)) host->DestroyWindow();
  return Undefined();
}

constexpr Member kMembers[] = {
    Property("activex", [](HostCall& call) { return call.self<ActiveXControl>().control; }),
    Property("window", [](HostCall& call) { return call.self<ActiveXControl>().window; }),
    Method("destroy", Destroy),
};
constexpr ClassDefinition kClass = {"ActiveXControl", kMembers};

// The arguments are: name, left, upper, right, lower, properties, licence key.
std::unique_ptr<CWnd> CreateHostWindow(const HostCall& call) {
  const std::optional<CLSID> class_id = ClassIdFromName(call.arg(0));
  if (!class_id) return nullptr;
  const auto properties = call.units(5), key = call.units(6);
  ComPtr<ScriptPropertyBag> bag;
  if (properties) bag = MakeComObject<ScriptPropertyBag>(*properties);
  const Bstr license_key = key ? Bstr(*key) : Bstr();
  const ControlOptions options = {
      .class_id = *class_id,
      .rect = {call.int32(1).value_or(0), call.int32(2).value_or(0),
               call.int32(3).value_or(kDefaultSide), call.int32(4).value_or(kDefaultSide)},
      .parent = CWnd::FromHandle(HostOf(call.ctx).FlashControlWindow()),
      .id = kControlId,
      .license_key = license_key.get(),
  };
  auto host = std::make_unique<CWnd>();
  return host->CreateControlWithPropertyBag(options, bag.get()) ? std::move(host) : nullptr;
}

ScriptValue CreateControl(HostCall& call) {
  std::unique_ptr<CWnd> host = CreateHostWindow(call);
  const auto dispatch = ComQuery<IDispatch>(host ? host->GetControlUnknown() : nullptr);
  if (!dispatch) return Null();

  const RootedValue value(call.ctx, NewInstance<ActiveXControl>(call.ctx, kClass, std::move(host)));
  ActiveXControl& created = *InstanceOf<ActiveXControl>(value.get());
  if (const HWND handle = created.host->GetSafeHwnd()) {
    created.window = WrapWindowHandle(call.ctx, handle);
  }
  created.control = NewActiveXObject(call.ctx, dispatch.get());
  return value.get();
}

}  // namespace

void RegisterCreateControlFunction(EngineContext& ctx) {
  DefineFunction(ctx, "createControl", CreateControl);
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
