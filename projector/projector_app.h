// The application object. Its start-up turns the executable's resources into a running projector,
// and its exit undoes what that changed on the machine, however far the start-up got: each change
// is held by a member of one record, and the exit is the end of that record.
#pragma once

#include <memory>
#include <span>

#include "engine/runtime/context.h"
#include "framework/application.h"
#include "framework/common_dialogs.h"
#include "framework/ole/control_factory.h"
#include "framework/painted_status_bar.h"
#include "objects/host/class_hooks.h"
#include "objects/host/options.h"
#include "projector/class_host.h"
#include "projector/flash/flash_window.h"
#include "projector/html_help.h"
#include "projector/main_frame.h"
#include "projector/menus/item_painter.h"
#include "projector/resources/movie_list.h"
#include "projector/scripting/script_host.h"
#include "projector/temp_folder.h"
#include "projector/window/kiosk.h"
#include "projector/window/tray.h"

namespace tolvex {

// The exit status of a run whose start-up ended in an error.
inline constexpr int kStartUpFailed = kExitAfterError;

class CProjectorApp : public CWinApp {
 public:
  // Every engine is made with those classes, and the list must outlast the application.
  CProjectorApp(std::span<const Registration> classes, const ScriptClassHooks& hooks);
  ~CProjectorApp() override;

  const ScriptClassHooks& Hooks() const { return hooks_; }
  // What the classes call in the projector, handed to every engine.
  ScriptClassHost& ClassHost() { return class_host_; }

  // The live records of the run, which the options sheet and the scripts change.
  ProjectorOptions& LiveOptions() { return options_; }
  MovieList& LiveMovies() { return movies_; }

  ScriptHost& Scripts() { return scripts_; }
  // The files that controls were made from, the carried Flash control among them.
  ComServerFiles& ComServers() { return com_servers_; }
  FlashWindowState& FlashControlState() { return flash_state_; }
  TrayIcon& TrayState() { return tray_; }
  CMyStatusBar& StatusBar() { return status_bar_; }
  PaintedItems& PaintedMenuItems() { return painted_menu_items_; }
  // The colour dialog's custom colours, kept for the rest of the run.
  CustomColors& ChosenColors() { return chosen_colors_; }

  // The run's folder for the files that it extracts, made by the start-up and deleted by the exit.
  RunTempFolder& TempFolder() { return temp_folder_; }

  // Each is null outside the run, from the start-up to the exit.
  KioskMode* Kiosk();
  HtmlHelpLibrary* Help();

  // Whether the main window was asked to close while a script ran, and is waiting for it to end.
  bool close_pending = false;

  // Whether OLE started with the application, which holds it until its end.
  bool IsOleStarted() const { return ole_ && ole_->started(); }

  // Shows the help file of the options, whatever the arguments.
  void WinHelp(ULONG_PTR data = 0, UINT command = HELP_CONTEXT) override;

  // Mutes the speakers until the exit, when the options say so.
  void ApplySpeakerMute();

  // Gives the main window another icon. Null is ignored.
  void SetWindowIcon(UniqueIcon icon);

  CMainFrame* Frame() { return frame_is_made_ && frame_.GetSafeHwnd() ? &frame_ : nullptr; }

  // Windows destroys the hidden owner itself at the end of the session.
  void NoteEndOfSession();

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
  struct Run;

  bool ReadIdentity();
  bool CreateMainFrame();

  // Declared first, so that they end last: every window and control is gone by then.
  std::optional<SocketSession> sockets_;
  std::optional<OleSession> ole_;
  ComServerFiles com_servers_;  // freed by the exit, or else after every control
  RunTempFolder temp_folder_;
  const ScriptClassHooks hooks_;
  ProjectorClassHost class_host_;
  ScriptHost scripts_;
  ProjectorOptions options_;  // zero until the start-up reads the stored ones
  MovieList movies_;
  FlashWindowState flash_state_;
  TrayIcon tray_;
  PaintedItems painted_menu_items_;
  CustomColors chosen_colors_;
  CMyStatusBar status_bar_;  // the one bar; it has a window for as long as the main frame has one
  UniqueIcon window_icon_;
  CMainFrame frame_;
  bool frame_is_made_ = false;
  bool start_up_failed_ = false;
  std::unique_ptr<Run> run_;
};

inline CProjectorApp& ProjectorApp() {
  return static_cast<CProjectorApp&>(*GetApp());
}

// What the projector calls in the script classes.
inline const ScriptClassHooks& ClassHooks() {
  return ProjectorApp().Hooks();
}

inline ProjectorOptions& Options() {
  return ProjectorApp().LiveOptions();
}

inline MovieList& Movies() {
  return ProjectorApp().LiveMovies();
}

inline FlashWindowState& FlashState() {
  return ProjectorApp().FlashControlState();
}

inline TrayIcon& Tray() {
  return ProjectorApp().TrayState();
}

inline CMyStatusBar& MainStatusBar() {
  return ProjectorApp().StatusBar();
}

}  // namespace tolvex
