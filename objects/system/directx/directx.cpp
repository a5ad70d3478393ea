#include "objects/system/directx/directx.h"

#include "engine/runtime/host_members.h"
#include "framework/guid.h"
#include "objects/host/class_host.h"
#include "objects/system/directx/direct_input.h"
#include "objects/system/directx/joystick.h"

// After the COM headers, which it needs.
#include <ddraw.h>

namespace tolvex {
namespace {

ComPtr<IDirectDraw> CreateDirectDraw() {
  ComPtr<IDirectDraw> draw;
  if (FAILED(CoCreateInstance(CLSID_DirectDraw, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                              IID_IDirectDraw, draw.putVoid())) ||
      FAILED(draw->Initialize(nullptr))) {
    return nullptr;
  }
  return draw;
}

// Releasing DirectDraw puts back the mode that it changed, so no mode outlasts the engine.
struct DisplayState : ClassState {
  ~DisplayState() override {
    if (draw) setCooperativeLevel(DDSCL_FULLSCREEN);
  }

  bool setCooperativeLevel(DWORD level) {
    return SUCCEEDED(draw->SetCooperativeLevel(host->MainWindow(), level));
  }

  // Both are set when first needed.
  ComPtr<IDirectDraw> draw;
  ScriptClassHost* host = nullptr;
  bool is_exclusive = false;
};

ScriptValue SetDisplayMode(HostCall& call) {
  const auto width = call.int32(0), height = call.int32(1), bits = call.int32(2);
  if (!width || !height || !bits) return Boolean(false);
  auto& display = call.state<DisplayState>();
  display.host = &HostOf(call.ctx);
  if (!display.draw) display.draw = CreateDirectDraw();
  if (display.draw && !display.is_exclusive) {
    display.is_exclusive = display.setCooperativeLevel(DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
  }
  return Boolean(display.is_exclusive &&
                 SUCCEEDED(display.draw->SetDisplayMode(*width, *height, *bits)));
}

ScriptValue Restore(HostCall& call) {
  auto& display = call.state<DisplayState>();
  if (!display.draw) return Boolean(true);
  if (!display.setCooperativeLevel(DDSCL_NORMAL)) return Boolean(false);
  display.draw->RestoreDisplayMode();
  display.is_exclusive = false;
  return Boolean(true);
}

ScriptValue CanSetDisplayMode(HostCall& call) {
  return Boolean(call.state<DisplayState>().draw || CreateDirectDraw());
}

ScriptValue GetJoysticks(HostCall& call) {
  const std::vector<DIDEVICEINSTANCEA> devices = ListJoysticks();
  const ScriptValue list = NewArrayValue(call.ctx);
  for (const DIDEVICEINSTANCEA& device : devices) {
    const ScriptValue entry = NewObjectValue(call.ctx);
    SetProperty(call.ctx, entry.object, "name", call.string(device.tszInstanceName));
    SetProperty(call.ctx, entry.object, "guid", call.string(GuidText(device.guidInstance)));
    ArrayAppend(call.ctx, list, entry);
  }
  return list;
}

constexpr Member kMembers[] = {
    StaticMethod("setDisplayMode", SetDisplayMode),       StaticMethod("restore", Restore),
    StaticMethod("canSetDisplayMode", CanSetDisplayMode), StaticProperty("joysticks", GetJoysticks),
    StaticMethod("acquireJoystick", OpenJoystick),
};
constexpr ClassDefinition kClass = {"DirectX", kMembers, MakeDatalessInstance,
                                    MakeDatalessInstance};

}  // namespace

void RegisterDirectXScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<DisplayState>());
  RegisterJoystickScriptClass(ctx);
}

}  // namespace tolvex
