// What all Window objects of one handle share: the subclassing, and the handlers of its events.
//
// A handler may destroy the window, drop every object of it or replace itself. Only windows of our
// own thread have events, since scripts run on no other.
#pragma once

#include <windows.h>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/runtime/host_instance.h"
#include "engine/runtime/script_handler.h"
#include "framework/message_map.h"
#include "framework/subclass_table.h"
#include "objects/host/class_host.h"

namespace tolvex {

class WindowWrapper;

// The wrappers of one engine's windows, by handle: the state of its Window class. Every entry
// belongs to a wrapper, and every wrapper to the engine's Window objects, which end first.
struct WindowWrapperTable : ClassState {
  std::unordered_map<HWND, WindowWrapper*> wrappers;
};

// Sent to a wrapped window, these switch onEnter, onHover and onLeave off and on.
inline constexpr UINT WM_HOVER_TRACKING_OFF = 0x8291;
inline constexpr UINT WM_HOVER_TRACKING_ON = 0x8292;

enum class WindowEvent {
  kQueryClose,
  kClose,
  kEnter,
  kLeave,
  kHover,
  kSize,
  kContextMenu,
  kMove,
  kExitSizeMove,
  kEnterSizeMove,
  kMoving,
  kSizing,
  kDeactivate,
  kActivate,
  kMessage,
  kCount,
};

class WindowWrapper : public std::enable_shared_from_this<WindowWrapper> {
 public:
  // The handle's wrapper in that table, made when it has none.
  static std::shared_ptr<WindowWrapper> of(WindowWrapperTable& table, ScriptClassHost& host,
                                           HWND handle);

  WindowWrapper(const WindowWrapper&) = delete;
  WindowWrapper& operator=(const WindowWrapper&) = delete;
  ~WindowWrapper();

  // Null once the window is gone.
  HWND handle() const { return IsWindow(handle_) ? handle_ : nullptr; }

  ScriptHandler& handler(WindowEvent event) { return handlers_[static_cast<size_t>(event)]; }

  void addObject(const HostInstance& object) { objects_.push_back(&object); }
  void removeObject(const HostInstance& object) { std::erase(objects_, &object); }

  // The newest object, which is `this` in every handler. Null when all have been deleted.
  ScriptValue ownValue() const;

 private:
  WindowWrapper(WindowWrapperTable& table, ScriptClassHost& host, HWND handle)
      : table_(table), host_(host), handle_(handle) {}

  static const SubclassTable<WindowWrapper> kSubclassed;
  static LRESULT CALLBACK WrapperWindowProc(HWND handle, UINT id, WPARAM wparam, LPARAM lparam);
  void forgetWindow();

  // False keeps the message from the window.
  bool handleMessage(const Message& message);
  bool handleClose();
  void adjustRectangle(WindowEvent event, const Message& message);

  void trackMouse(POINT position);
  void tickHover();
  void leave();

  bool listensTo(WindowEvent event);
  std::optional<ScriptValue> fire(WindowEvent event, ArgumentList arguments = {});

  WindowWrapperTable& table_;
  ScriptClassHost& host_;
  HWND handle_;
  std::array<ScriptHandler, static_cast<size_t>(WindowEvent::kCount)> handlers_;
  std::vector<const HostInstance*> objects_;  // the oldest first
  bool hovering_ = false;
  bool tracks_hover_ = true;
};

}  // namespace tolvex
