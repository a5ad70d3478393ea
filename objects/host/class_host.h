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
// reference in its ClassState, which ends with the engine, long before the host does. An engine
// made only to list the classes has no host, so a registration never asks for it.
//
// Each entry answers null, or zero, while what it is asked for does not exist: before the main
// frame is made, and after it has closed. Nothing here knows the types of the projector.
#pragma once

#include <windows.h>

#include <oaidl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.h"
#include "base/pixel_geometry.h"
#include "engine/runtime/context.h"
#include "framework/handles.h"
#include "framework/painted_status_bar.h"
#include "objects/host/options.h"
#include "objects/host/swf_header.h"
#include "objects/host/swf_window.h"
#include "objects/host/tray_icon.h"

namespace tolvex {

// What the movie tells of a sprite that stands for the window (DesktopToy): the variable with its
// bounds, and the frame label that brings them up to date.
struct SpriteTracking {
  std::optional<std::string> bounds_path;
  std::optional<std::string> info_frame_label;
};

// The base of what a class keeps for the whole run, past the end of any one engine: a COM object
// that the system may still call after its engine is gone, say. Each type is made once, with the
// host, on first use.
class RunState {
 public:
  RunState() = default;
  RunState(const RunState&) = delete;
  RunState& operator=(const RunState&) = delete;
  virtual ~RunState() = default;
};

// Stands for a type of RunState; only its address counts.
template <typename State>
inline constexpr char kRunStateKey = 0;

class ScriptClassHost {
 public:
  ScriptClassHost(const ScriptClassHost&) = delete;
  ScriptClassHost& operator=(const ScriptClassHost&) = delete;

  // The main window and the Flash control in it.
  virtual HWND MainWindow() = 0;
  virtual HWND FlashControlWindow() = 0;
  // The control's IShockwaveFlash. The caller gets no reference of its own.
  virtual IDispatch* FlashDispatch() = 0;

  // The projector's own classes (objects/app).

  // The live options, which the options sheet changes too. After a change, the entries below make
  // the window follow.
  virtual ProjectorOptions& Options() = 0;
  // Border and caption. A frame that showed shows again.
  virtual void ApplyBorder() = 0;
  // The size and place that the options give the window for its movie. False, and nothing done,
  // before the first movie.
  virtual bool ApplyWindowRect() = 0;
  // The shape that the options give, over the movie as the control now shows it.
  virtual void ApplyWindowShape() = 0;
  // Topmost or not, and minimized when the flags say so; shown when `show` is true.
  virtual void ApplyWindowState(uint32_t behaviour_flags, bool show) = 0;
  // The projector's items in the window's system menu.
  virtual void ApplyMenuItems() = 0;
  // The icon in the notification area that the behaviour flags ask for.
  virtual void ApplyTrayOptions() = 0;
  // What the interaction options keep the user from, while the projector runs.
  virtual void ApplyKioskFlags() = 0;
  // Null is ignored.
  virtual void SetWindowIcon(UniqueIcon icon) = 0;
  // Gives a menu bar that a script put on the main window the projector's look.
  virtual void PrepareMenuBar() = 0;

  // The movies of the description, as paths, and the one in the control (empty for none).
  virtual std::vector<std::string> MoviePaths() = 0;
  virtual std::string CurrentMovie() = 0;
  // Of the last movie that was put into the control: 0 by 0 before the first, and when its header
  // could not be read.
  virtual PixelSize MovieSize() = 0;
  // The header of a movie file, which is a SWF file or a projector that carries a movie at its
  // end. Nothing for any other file. A file error is shown to the user.
  virtual std::optional<SwfHeader> MovieFileHeader(const std::string& path) = 0;
  // Shown over the movie until the next one, or until the control's window ends. Null gives the
  // movie back its own.
  virtual void SetMovieCursor(UniqueCursor cursor) = 0;
  // What the movie tells of its sprite, for the transparent window's painting.
  virtual SpriteTracking& Sprite() = 0;

  // The icon in the notification area. After a change to the record, kUpdate shows it.
  virtual TrayIcon& Tray() = 0;
  // True when it did something. Only kAdd acts while the icon is not shown.
  virtual bool ChangeTrayIcon(TrayChange change) = 0;

  // The status bar, which has a window for as long as the main frame has one. Showing or hiding
  // it lays out the frame again, which is false while there is none.
  virtual CMyStatusBar& StatusBar() = 0;
  virtual bool ShowStatusBar(bool visible) = 0;

  // The engine of the moment, which a hook of ScriptClassHooks looks in. Null while there is none,
  // and while one ends.
  virtual EngineContext* CurrentEngine() = 0;
  // Runs the compiled script of that name, if the executable has one.
  virtual void RunNamedScript(const std::string& name) = 0;
  // Whether the main window was asked to close while a script ran; asking forgets it.
  virtual bool TakeClosePending() = 0;
  // A file of the executable's archive, extracted: its path, or the empty text. The empty name
  // extracts all of them.
  virtual std::string ExtractPackedFile(const std::string& name) = 0;
  // Where those files are, or will be once extracted; it ends in a backslash. Throws CException.
  virtual std::string AttachmentsFolder() = 0;
  // A block of the executable's packed resources. A damaged one has been reported to the user.
  virtual std::optional<Bytes> LoadPackedResource(const char* name, const char* type) = 0;
  // Makes the window the projector's Flash control, the one that the main frame has too.
  virtual bool CreateMovieControl(CSWF& movie, const ControlOptions& options) = 0;

  // The desktop classes, the images and the network (objects/system, imaging, net).

  // Where the run keeps its own files, ending in a backslash. While there is no such folder it is
  // empty, and files go into the current one.
  virtual const std::string& TemporaryFolder() = 0;

  // The class's state for the run, made as State(host) on first use. The states end with the
  // host, the last made first, while OLE is still there and the windows are gone.
  template <typename State>
  State& RunStateOf() {
    for (const auto& [key, state] : run_states_) {
      if (key == &kRunStateKey<State>) return static_cast<State&>(*state);
    }
    run_states_.emplace_back(&kRunStateKey<State>, std::make_unique<State>(*this));
    return static_cast<State&>(*run_states_.back().second);
  }

 protected:
  ScriptClassHost() = default;
  ~ScriptClassHost() {
    while (!run_states_.empty()) run_states_.pop_back();
  }

 private:
  friend class ScriptNesting;

  // See ScriptNesting.
  virtual void EnterScripts() = 0;
  virtual void LeaveScripts() = 0;

  std::vector<std::pair<const void*, std::unique_ptr<RunState>>> run_states_;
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
