// The application object. Its start-up turns the executable's resources into a running projector,
// and its exit undoes what that changed on the machine, however far the start-up got.
#pragma once

#include <span>

#include "engine/runtime/context.h"
#include "framework/application.h"
#include "objects/host/class_hooks.h"
#include "projector/main_frame.h"
#include "projector/speaker_mute.h"

namespace tolvex {

// The exit status of a run whose start-up ended in an error.
inline constexpr int kStartUpFailed = kExitAfterError;

class CProjectorApp : public CWinApp {
 public:
  // Every engine is made with those classes, and the list must outlast the application.
  CProjectorApp(std::span<const Registration> classes, const ScriptClassHooks& hooks);

  const ScriptClassHooks& Hooks() const { return hooks_; }

  // Whether OLE started with the application, which holds it until its end.
  bool IsOleStarted() const { return ole_ && ole_->started(); }

  // Shows the help file of the options, whatever the arguments.
  void WinHelp(ULONG_PTR data = 0, UINT command = HELP_CONTEXT) override;

  // Mutes the speakers until the exit, when the options say so.
  void ApplySpeakerMute();

  // Gives the main window another icon. Null is ignored.
  void SetWindowIcon(UniqueIcon icon);

  CMainFrame* Frame() { return frame_is_made_ && frame_.GetSafeHwnd() ? &frame_ : nullptr; }

  void NoteEndOfSession() { session_ending_ = true; }

  // For an error that ends the start-up, once the user has been told: the run ends with
  // kStartUpFailed. A start-up script that refuses ends it as a normal run.
  bool FailStartUp() {
    start_up_failed_ = true;
    return false;
  }

 protected:
  const MessageMap* GetMessageMap() const override;
  bool InitInstance() override;
  bool OnIdle(long count) override;
  int ExitInstance() override;

 private:
  bool ReadIdentity();
  bool CreateMainFrame();

  // Declared first, so that they end last: every window and control is gone by then.
  std::optional<SocketSession> sockets_;
  std::optional<OleSession> ole_;
  const ScriptClassHooks hooks_;
  HWND hidden_owner_ = nullptr;  // owns the frame, which so has a taskbar button only if it asks
  UniqueIcon window_icon_;
  CMainFrame frame_;
  bool frame_is_made_ = false;
  SpeakerMute speaker_mute_;
  bool session_ending_ = false;
  bool start_up_failed_ = false;
};

inline CProjectorApp& ProjectorApp() {
  return static_cast<CProjectorApp&>(*GetApp());
}

// What the projector calls in the script classes.
inline const ScriptClassHooks& ClassHooks() {
  return ProjectorApp().Hooks();
}

// The device name of the application's printer, which is the system's default until another one is
// selected. Nothing when there is no printer.
std::optional<std::string> GetDefaultPrinterName();

// Selects a printer. The application takes over both blocks.
void SetAppPrinterHandles(HGLOBAL dev_mode, HGLOBAL dev_names);

}  // namespace tolvex
