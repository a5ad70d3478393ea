#include "objects/app/window/window_wrapper.h"

#include <utility>

#include "engine/runtime/context.h"
#include "engine/runtime/conversions.h"
#include "engine/runtime/property_table.h"
#include "framework/application.h"
#include "framework/window_functions.h"
#include "objects/host/messages.h"

namespace tolvex {
namespace {

constexpr UINT_PTR kHoverTimer = 100;
constexpr UINT kHoverIntervalMs = 500;

constexpr std::pair<const char*, LONG RECT::*> kEdges[] = {
    {"left", &RECT::left},
    {"top", &RECT::top},
    {"right", &RECT::right},
    {"bottom", &RECT::bottom},
};

bool IsInside(HWND window, POINT screen_position) {
  const RECT rect = WindowRectOf(window);
  return PtInRect(&rect, screen_position);
}

}  // namespace

// Each window carries its own link, which outlives the wrapper where someone has subclassed the
// window since.
const SubclassTable<WindowWrapper> WindowWrapper::kSubclassed(WrapperWindowProc,
                                                              "Tolvex.WindowWrapper");

std::shared_ptr<WindowWrapper> WindowWrapper::of(WindowWrapperTable& table, ScriptClassHost& host,
                                                 HWND handle) {
  const auto known = table.wrappers.find(handle);
  if (known != table.wrappers.end()) return known->second->shared_from_this();

  std::shared_ptr<WindowWrapper> wrapper(new WindowWrapper(table, host, handle));
  table.wrappers[handle] = wrapper.get();
  if (GetWindowThreadProcessId(handle, nullptr) == GetCurrentThreadId()) {
    kSubclassed.Attach(handle, *wrapper);
  }
  return wrapper;
}

WindowWrapper::~WindowWrapper() {
  const HWND window = handle();
  forgetWindow();
  if (!window || !hovering_) return;
  KillTimer(window, kHoverTimer);
  if (GetCapture() == window) ReleaseCapture();
}

ScriptValue WindowWrapper::ownValue() const {
  for (auto object = objects_.rbegin(); object != objects_.rend(); ++object) {
    if ((*object)->scriptValue().isHostObject()) return (*object)->scriptValue();
  }
  return Null();
}

// From here on the system may give the handle to another window, which gets a wrapper of its own.
void WindowWrapper::forgetWindow() {
  if (!handle_) return;
  kSubclassed.Detach(handle_);
  table_.wrappers.erase(std::exchange(handle_, nullptr));
}

LRESULT CALLBACK WindowWrapper::WrapperWindowProc(HWND handle, UINT id, WPARAM wparam,
                                                  LPARAM lparam) {
  const WNDPROC previous = kSubclassed.PreviousOf(handle);
  try {
    if (WindowWrapper* const owner = kSubclassed.OwnerOf(handle)) {
      const std::shared_ptr<WindowWrapper> wrapper = owner->shared_from_this();
      if (!wrapper->handleMessage({id, wparam, lparam}) || !wrapper->handle()) return 0;
    }
  } catch (...) {
    ReportCurrentException();
  }
  if (id == WM_NCDESTROY) {
    if (WindowWrapper* const owner = kSubclassed.OwnerOf(handle)) owner->forgetWindow();
    kSubclassed.Forget(handle);
  }
  return CallWindowProcA(previous, handle, id, wparam, lparam);
}

bool WindowWrapper::handleMessage(const Message& message) {
  // A position's halves are signed: a window may start left of the screen, the pointer be over a
  // caption. A size's are not.
  const POINT point = message.point();
  switch (message.id) {
    case WM_CLOSE:
      return handleClose();
    case WM_RBUTTONDOWN:
      if (!listensTo(WindowEvent::kContextMenu)) return true;
      fire(WindowEvent::kContextMenu);
      return false;
    case WM_MOVE:
      fire(WindowEvent::kMove, {Integer(point.x), Integer(point.y)});
      break;
    case WM_SIZE:
      fire(WindowEvent::kSize, {Integer(static_cast<int32_t>(message.wparam)),
                                Integer(LOWORD(message.lparam)), Integer(HIWORD(message.lparam))});
      break;
    case WM_MOVING:
      adjustRectangle(WindowEvent::kMoving, message);
      break;
    case WM_SIZING:
      adjustRectangle(WindowEvent::kSizing, message);
      break;
    case WM_ENTERSIZEMOVE:
      fire(WindowEvent::kEnterSizeMove);
      break;
    case WM_EXITSIZEMOVE:
      fire(WindowEvent::kExitSizeMove);
      break;
    case WM_ACTIVATEAPP:
      fire(message.wparam ? WindowEvent::kActivate : WindowEvent::kDeactivate);
      break;
    case WM_MOUSEMOVE:
      trackMouse(point);
      break;
    case WM_TIMER:
      if (message.wparam == kHoverTimer) tickHover();
      break;
    case WM_HOVER_TRACKING_OFF:
    case WM_HOVER_TRACKING_ON:
      tracks_hover_ = message.id == WM_HOVER_TRACKING_ON;
      break;
    default:
      fire(WindowEvent::kMessage,
           {Integer(message.id), Integer(message.wparam), Integer(message.lparam)});
  }
  return true;
}

bool WindowWrapper::handleClose() {
  if (listensTo(WindowEvent::kQueryClose)) {
    const std::optional<ScriptValue> answer = fire(WindowEvent::kQueryClose);
    if (!answer || !ValueToBoolean(*answer)) return false;
  }
  fire(WindowEvent::kClose);
  if (!handle_ || handle_ != host_.MainWindow()) return true;

  // A frame that must wait for a script sends itself WM_CLOSE again, which is no new request.
  kSubclassed.Detach(handle_);
  PostMessageA(handle_, WM_CLOSE_MAIN, 0, 0);
  return false;
}

void WindowWrapper::adjustRectangle(WindowEvent event, const Message& message) {
  if (!message.lparam || !listensTo(event)) return;
  EngineContext& ctx = *handler(event).context();
  RECT& rect = message.data<RECT>();
  const ScriptValue proposed = NewObjectValue(ctx);
  for (const auto& [name, edge] : kEdges) {
    SetProperty(ctx, proposed.object, name, Integer(rect.*edge));
  }
  fire(event, {Integer(message.wparam), proposed});
  for (const auto& [name, edge] : kEdges) {
    const ScriptValue wanted = GetProperty(ctx, proposed.object, name);
    if (wanted.isInteger()) rect.*edge = static_cast<LONG>(wanted.integer);
  }
}

// The capture brings the moves outside the window, by which it knows that the mouse has left.
void WindowWrapper::trackMouse(POINT position) {
  const bool wanted = listensTo(WindowEvent::kEnter) || listensTo(WindowEvent::kLeave) ||
                      listensTo(WindowEvent::kHover);
  if (!tracks_hover_ || !wanted) return;
  ClientToScreen(handle_, &position);
  if (!IsInside(handle_, position)) return leave();
  if (GetCapture() == handle_) return;
  SetCapture(handle_);
  if (std::exchange(hovering_, true)) return;
  SetTimer(handle_, kHoverTimer, kHoverIntervalMs, nullptr);
  fire(WindowEvent::kEnter);
}

void WindowWrapper::tickHover() {
  POINT position = {};
  GetCursorPos(&position);
  if (!IsInside(handle_, position)) return leave();
  fire(WindowEvent::kHover);
}

void WindowWrapper::leave() {
  KillTimer(handle_, kHoverTimer);
  ReleaseCapture();
  fire(WindowEvent::kLeave);
  hovering_ = false;
}

// A finaliser that destroys a window sends messages too, at a time when no script can run.
bool WindowWrapper::listensTo(WindowEvent event) {
  const EngineContext* const ctx = handler(event).context();
  return ctx && !ctx->finalising && ownValue().isHostObject();
}

std::optional<ScriptValue> WindowWrapper::fire(WindowEvent event, ArgumentList arguments) {
  return listensTo(event) ? handler(event).call(ownValue(), arguments) : std::nullopt;
}

}  // namespace tolvex
