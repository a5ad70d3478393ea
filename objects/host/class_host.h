// What the script classes call in the projector that runs them: the counterpart of
// ScriptClassHooks.
//
// The projector implements it once for the run, and hands it to every engine that it makes, as the
// engine's embedder data, before the classes are registered. A class finds it from any engine:
//
//   const HWND frame = HostOf(call.ctx).MainWindow();
//
// in a member through its call, and in a window procedure or a timer through the context of the
// handler that it is about to call. A class whose state outlives one call may also keep the
// reference in its ClassState, which ends with the engine, long before the host does.
//
// Each entry answers null, or zero, while what it is asked for does not exist: before the main
// frame is made, and after it has closed. Nothing here knows the types of the projector.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include "engine/runtime/context.h"

namespace tolvex {

class ScriptClassHost {
 public:
  ScriptClassHost(const ScriptClassHost&) = delete;
  ScriptClassHost& operator=(const ScriptClassHost&) = delete;

  // The main window and the Flash control in it.
  virtual HWND MainWindow() = 0;
  virtual HWND FlashControlWindow() = 0;
  // The control's IShockwaveFlash. The caller gets no reference of its own.
  virtual IDispatch* FlashDispatch() = 0;

  // The desktop classes, the images and the network (objects/system, imaging, net).

 protected:
  ScriptClassHost() = default;
  ~ScriptClassHost() = default;

 private:
  friend class ScriptNesting;

  // See ScriptNesting.
  virtual void EnterScripts() = 0;
  virtual void LeaveScripts() = 0;
};

// Every engine that has the projector's classes was made with one.
inline ScriptClassHost& HostOf(const EngineContext& ctx) {
  return *static_cast<ScriptClassHost*>(ctx.embedder);
}

// Holds off the end of the engine for a scope in which native code may call scripts: a timer, a
// window's message, a callback of the system. It begins by ending an engine whose end was put off,
// so look at a handler or a context only after making one.
class [[nodiscard]] ScriptNesting {
 public:
  explicit ScriptNesting(ScriptClassHost& host) : host_(host) { host_.EnterScripts(); }
  ScriptNesting(const ScriptNesting&) = delete;
  ScriptNesting& operator=(const ScriptNesting&) = delete;
  ~ScriptNesting() { host_.LeaveScripts(); }

 private:
  ScriptClassHost& host_;
};

}  // namespace tolvex
