#include "objects/app/window/window.h"

#include "base/ascii.h"
#include "engine/runtime/collector.h"
#include "engine/runtime/host_members.h"
#include "framework/application.h"
#include "framework/pixel_rects.h"
#include "framework/window_functions.h"
#include "objects/app/window/animation.h"
#include "objects/app/window/fly_path.h"
#include "objects/app/window/window_measures.h"
#include "objects/app/window/window_wrapper.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

constexpr SIZE kNewChildSize = {200, 20};
constexpr int kDefaultFlyDelayMs = 10;

struct WindowObject : HostInstance {
  WindowObject(WindowWrapperTable& table, ScriptClassHost& host, HWND handle)
      : wrapper(WindowWrapper::of(table, host, handle)) {
    wrapper->addObject(*this);
  }
  ~WindowObject() override { wrapper->removeObject(*this); }

  void mark(EngineContext& ctx) const override { GcMarkValue(ctx, wrapper->ownValue()); }

  const std::shared_ptr<WindowWrapper> wrapper;
};

// Null unless the value is a Window whose window exists.
HWND HandleOf(const ScriptValue& value) {
  const WindowObject* const object = InstanceOf<WindowObject>(value);
  return object ? object->wrapper->handle() : nullptr;
}

ScriptValue Construct(HostCall& call) {
  return WrapWindowHandle(call.ctx, reinterpret_cast<HWND>(call.int32(0).value_or(0)));
}

// Finding and making windows.

BOOL CALLBACK CollectWindow(HWND window, LPARAM list) try {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
} catch (const std::bad_alloc&) {
  return FALSE;
}

ScriptValue WrapAll(EngineContext& ctx, const std::vector<HWND>& windows) {
  const ScriptValue array = NewArrayValue(ctx);
  for (const HWND window : windows) {
    const ScriptValue object = WrapWindowHandle(ctx, window);
    if (object.isHostObject()) ArrayAppend(ctx, array, object);
  }
  return array;
}

ScriptValue GetChildren(HostCall& call, HWND window) {
  std::vector<HWND> children;
  EnumChildWindows(window, CollectWindow, reinterpret_cast<LPARAM>(&children));
  return WrapAll(call.ctx, children);
}

ScriptValue GetWindowsByName(HostCall& call) {
  const std::string title = call.has(0) ? call.toAnsi(0) : "";
  std::vector<HWND> windows;
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
  std::erase_if(windows, [&](HWND window) {
    return !title.empty() && lstrcmpiA(WindowTextOf(window).c_str(), title.c_str()) != 0;
  });
  return WrapAll(call.ctx, windows);
}

ScriptValue Find(HostCall& call) {
  const auto class_name = call.ansi(0), title = call.ansi(1);
  return WrapWindowHandle(call.ctx, FindWindowA(class_name ? class_name->c_str() : nullptr,
                                                title ? title->c_str() : nullptr));
}

ScriptValue Create(HostCall& call) {
  const auto class_name = call.ansi(0);
  if (!class_name) return Null();
  const HWND child = CreateWindowExA(
      0, class_name->c_str(), "", WS_CHILD | WS_VISIBLE, 0, 0, kNewChildSize.cx, kNewChildSize.cy,
      HostOf(call.ctx).MainWindow(), nullptr, GetAppInstance(), nullptr);
  return WrapWindowHandle(call.ctx, child);
}

// Methods.

void Show(HostCall& call, HWND window) {
  ShowWindow(window, call.key());
}

void Close(HostCall&, HWND window) {
  SendNotifyMessageA(window, WM_CLOSE, 0, 0);
}

void BringToTop(HostCall&, HWND window) {
  SetForegroundWindow(window);
}

template <auto kModify>
void ChangeStyle(HostCall& call, HWND window) {
  kModify(window, call.int32(0).value_or(0), call.int32(1).value_or(0), SWP_SHOWWINDOW);
}

void Move(HostCall& call, HWND window) {
  const RECT now = RectInParent(window);
  const WindowPlacement placement =
      PlacementOfEdges({call.int32(0).value_or(now.left), call.int32(1).value_or(now.top),
                        call.int32(2).value_or(now.right), call.int32(3).value_or(now.bottom)});
  MoveWindow(window, placement.left, placement.top, placement.width, placement.height, TRUE);
}

ScriptValue Animate(HostCall& call) {
  const HWND window = HandleOf(call.receiver());
  const auto time_ms = call.int32(0), flags = call.int32(1);
  return Boolean(window && time_ms && flags && AnimateWindowDynamic(window, *time_ms, *flags));
}

ScriptValue Update(HostCall& call) {
  const HWND window = HandleOf(call.receiver());
  return Boolean(window && RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN));
}

// The first choice by default, and the last for a number that names none.
template <typename Choice>
Choice ChoiceOf(std::optional<int32_t> number, Choice last) {
  return static_cast<Choice>(std::min<uint32_t>(number.value_or(0), static_cast<uint32_t>(last)));
}

void Fly(HostCall& call, HWND window) {
  FlyPath path = FlyPathOf(ToPixelRect(DesktopWorkArea()), SizeOf(WindowRectOf(window)),
                           ChoiceOf(call.int32(0), FlyCorner::kBottomLeft),
                           ChoiceOf(call.int32(1), FlyDirection::kDiagonal));
  if (call.has(2) && !call.toBoolean(2)) std::swap(path.outside, path.inside);
  const int delay_ms = call.int32(3).value_or(kDefaultFlyDelayMs);
  SlideWindow(window, path.outside, path.inside, delay_ms < 0 ? kDefaultFlyDelayMs : delay_ms);
}

void FlyBetween(HostCall& call, HWND window) {
  const auto x1 = call.int32(0), y1 = call.int32(1), x2 = call.int32(2), y2 = call.int32(3);
  const auto delay_ms = call.int32(4);
  if (!x1 || !y1 || !x2 || !y2 || !delay_ms) return;
  // To the system a negative delay is weeks, or for ever.
  SlideWindow(window, {*x1, *y1}, {*x2, *y2}, std::max(*delay_ms, 0));
}

void Center(HostCall&, HWND window) {
  CenterWindow(window);
}

// Properties.

ScriptValue GetCaption(HostCall& call, HWND window) {
  return call.string(WindowTextOf(window));
}

void SetCaption(HostCall& call, HWND window) {
  SetWindowTextA(window, call.toAnsi(0).c_str());
}

ScriptValue GetMeasure(HostCall& call, HWND window) {
  const WindowPlacement placement = PlacementOfEdges(ToPixelRect(RectInParent(window)));
  const int measures[] = {placement.left, placement.top, placement.width,
                          placement.height};  // in the order of WindowMeasure
  return Integer(measures[call.key()]);
}

void SetMeasure(HostCall& call, HWND window) {
  const auto value = call.int32(0);
  if (!value) return;
  const WindowPlacement placement =
      PlacementWithMeasure(ToPixelRect(RectInParent(window)), call.key<WindowMeasure>(), *value);
  SetWindowPos(window, nullptr, placement.left, placement.top, placement.width, placement.height,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

ScriptValue GetParentWindow(HostCall& call, HWND window) {
  return WrapWindowHandle(call.ctx, GetParent(window));
}

void SetParentWindow(HostCall& call, HWND window) {
  if (const HWND parent = HandleOf(call.arg(0))) SetParent(window, parent);
}

ScriptValue GetHandle(HostCall&, HWND window) {
  return Integer(reinterpret_cast<UINT_PTR>(window));
}

ScriptValue GetWindowClass(HostCall& call, HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return call.string(name);
}

ScriptValue GetVisible(HostCall&, HWND window) {
  return Boolean(IsWindowVisible(window));
}

ScriptValue GetEnabled(HostCall&, HWND window) {
  return Boolean(IsWindowEnabled(window));
}

void SetEnabled(HostCall& call, HWND window) {
  EnableWindow(window, call.toBoolean(0));
}

ScriptValue GetState(HostCall& call, HWND window) {
  if (IsIconic(window)) return call.string("minimized");
  return call.string(IsZoomed(window) ? "maximized" : "normal");
}

void SetState(HostCall& call, HWND window) {
  const std::string state = call.ansi(0).value_or("");
  int command = call.int32(0).value_or(0);
  if (EqualsIgnoringCase(state, "normal")) command = SW_SHOWNORMAL;
  if (EqualsIgnoringCase(state, "maximized")) command = SW_SHOWMAXIMIZED;
  if (EqualsIgnoringCase(state, "minimized")) command = SW_MINIMIZE;
  if (command != 0) ShowWindow(window, command);
}

ScriptHandler& HandlerOf(HostCall& call) {
  return call.self<WindowObject>().wrapper->handler(call.key<WindowEvent>());
}

ScriptValue GetHandler(HostCall& call, HWND) {
  return HandlerOf(call) ? HandlerOf(call).get() : Null();
}

void SetHandler(HostCall& call, HWND) {
  HandlerOf(call).assign(call.ctx, call.arg(0));
}

// Without a window a method does nothing, and a property is not the class's.

using Query = ScriptValue (*)(HostCall& call, HWND window);
using Action = void (*)(HostCall& call, HWND window);

template <Action kAction>
ScriptValue Perform(HostCall& call, HWND window) {
  kAction(call, window);
  return Undefined();
}

template <Query kQuery>
ScriptValue RunMethod(HostCall& call) {
  const HWND window = HandleOf(call.receiver());
  return window ? kQuery(call, window) : Undefined();
}

template <Query kQuery>
ScriptValue RunGetter(HostCall& call) {
  return HandleOf(call.receiver()) ? RunMethod<kQuery>(call) : call.decline();
}

template <Action kAction>
void RunSetter(HostCall& call) {
  RunGetter<Perform<kAction>>(call);
}

void Ignore(HostCall&, HWND) {}

template <Action kAction>
constexpr Member WindowMethod(const char* name, MemberKey key = {}) {
  return StaticMethod(name, RunMethod<Perform<kAction>>, key);
}

template <Query kGet, Action kSet = Ignore>
constexpr Member WindowProperty(const char* name, MemberKey key = {}) {
  return Property(name, RunGetter<kGet>, RunSetter<kSet>, key);
}

constexpr Member EventProperty(const char* name, WindowEvent event) {
  return WindowProperty<GetHandler, SetHandler>(name, event);
}

constexpr Member kMembers[] = {
    WindowProperty<GetCaption, SetCaption>("caption"),
    WindowProperty<GetMeasure, SetMeasure>("left", WindowMeasure::kLeft),
    WindowProperty<GetMeasure, SetMeasure>("top", WindowMeasure::kTop),
    WindowProperty<GetMeasure, SetMeasure>("height", WindowMeasure::kHeight),
    WindowProperty<GetMeasure, SetMeasure>("width", WindowMeasure::kWidth),
    WindowProperty<GetParentWindow, SetParentWindow>("parent"),
    WindowProperty<GetHandle>("handle"),
    WindowProperty<GetWindowClass>("className"),
    WindowProperty<GetVisible>("visible"),
    WindowProperty<GetEnabled, SetEnabled>("enable"),
    WindowProperty<GetState, SetState>("windowState"),
    WindowMethod<Show>("show", SW_SHOW),
    WindowMethod<Show>("hide", SW_HIDE),
    WindowMethod<Close>("close"),
    StaticMethod("getChildren", RunMethod<GetChildren>),
    StaticMethod("find", Find),
    WindowMethod<BringToTop>("bringToTop"),
    WindowMethod<ChangeStyle<ModifyStyle>>("modifyStyle"),
    WindowMethod<ChangeStyle<ModifyStyleEx>>("modifyStyleEx"),
    WindowMethod<Move>("move"),
    StaticMethod("create", Create),
    StaticMethod("getWindowsByName", GetWindowsByName),
    StaticMethod("animate", Animate),
    StaticMethod("update", Update),
    WindowMethod<Fly>("fly"),
    WindowMethod<FlyBetween>("fly2"),
    WindowMethod<Center>("center"),
    EventProperty("onClose", WindowEvent::kClose),
    EventProperty("onQueryClose", WindowEvent::kQueryClose),
    EventProperty("onEnter", WindowEvent::kEnter),
    EventProperty("onLeave", WindowEvent::kLeave),
    EventProperty("onHover", WindowEvent::kHover),
    EventProperty("onSize", WindowEvent::kSize),
    EventProperty("onMove", WindowEvent::kMove),
    EventProperty("onExitSizeMove", WindowEvent::kExitSizeMove),
    EventProperty("onEnterSizeMove", WindowEvent::kEnterSizeMove),
    EventProperty("onMoving", WindowEvent::kMoving),
    EventProperty("onSizing", WindowEvent::kSizing),
    EventProperty("onDeactivate", WindowEvent::kDeactivate),
    EventProperty("onActivate", WindowEvent::kActivate),
    EventProperty("onMessage", WindowEvent::kMessage),
};

constexpr GlobalConstant kAnimationFlags[] = {
    {"$AW_SLIDE", AW_SLIDE},
    {"$AW_ACTIVATE", AW_ACTIVATE},
    {"$AW_BLEND", AW_BLEND},
    {"$AW_HIDE", AW_HIDE},
    {"$AW_CENTER", AW_CENTER},
    {"$AW_HOR_POSITIVE", AW_HOR_POSITIVE},
    {"$AW_HOR_NEGATIVE", AW_HOR_NEGATIVE},
    {"$AW_VER_POSITIVE", AW_VER_POSITIVE},
    {"$AW_VER_NEGATIVE", AW_VER_NEGATIVE},
};

constexpr ClassDefinition kWindow = {"Window", kMembers, Construct, Construct};

}  // namespace

void RegisterWindowScriptClass(EngineContext& ctx) {
  HostClass& window_class =
      DefineUnboundClass(ctx, kWindow, std::make_unique<WindowWrapperTable>());
  DefineConstants(ctx, kAnimationFlags);
  SetGlobal(ctx, kWindow.name, MakeHostObject(ctx, window_class));
}

ScriptValue WrapWindowHandle(EngineContext& ctx, HWND handle) {
  if (!IsWindow(handle)) return Null();
  return NewInstance<WindowObject>(ctx, kWindow, StateOf<WindowWrapperTable>(ctx, kWindow),
                                   HostOf(ctx), handle);
}

bool IsWindowObjectOf(const ScriptValue& value, HWND handle) {
  return handle && HandleOf(value) == handle;
}

ScriptValue KeepWindowInGlobal(EngineContext& ctx, const char* global, HWND handle) {
  if (!IsWindow(handle)) return Null();
  if (!IsWindowObjectOf(GetGlobal(ctx, global), handle)) {
    SetGlobal(ctx, global, WrapWindowHandle(ctx, handle));
  }
  return GetGlobal(ctx, global);
}

void SetWindowContextMenuHandler(EngineContext& ctx, const ScriptValue& window,
                                 const ScriptValue& handler) {
  const WindowObject* const object = InstanceOf<WindowObject>(window);
  if (!object) return;
  ScriptHandler& slot = object->wrapper->handler(WindowEvent::kContextMenu);
  slot.clear();
  slot.assign(ctx, handler);
}

}  // namespace tolvex
