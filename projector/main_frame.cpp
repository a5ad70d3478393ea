// The main frame's life: creation, the movie's commands, and the close.
#include "projector/main_frame.h"

#include <mmsystem.h>

#include "base/ascii.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "framework/later_functions.h"
#include "framework/painted_status_bar.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"
#include "objects/host/script_menu_ids.h"
#include "projector/accessors.h"
#include "projector/flash_provisioning.h"
#include "projector/menus/owner_draw.h"
#include "projector/projector_app.h"
#include "projector/res/resource_ids.h"
#include "projector/scripting/script_host.h"
#include "projector/window/appliers.h"
#include "projector/window/tray.h"

namespace tolvex {
namespace {

constexpr UINT_PTR kCloseRetryTimer = 0xC105E;
constexpr UINT kCloseRetryMs = 50;

// A menu loop that is about to start forgets an end asked for before, so this asks from inside.
void CALLBACK EndMenuInItsLoop(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  EndMenuLoop();
}

}  // namespace

CMainFrame* GetMainFrame() {
  return GetApp() ? ProjectorApp().Frame() : nullptr;
}

const MessageMap* CMainFrame::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CMainFrame::OnCreate>(WM_CREATE),
      MapMessage<&CMainFrame::OnClose>(WM_CLOSE),
      MapMessage<&CMainFrame::OnClose>(WM_CLOSE_MAIN),
      MapMessage<&CMainFrame::OnTimer>(WM_TIMER),
      MapMessage<&CMainFrame::OnEndSession>(WM_ENDSESSION),
      MapMessage<&CMainFrame::OnDestroy>(WM_DESTROY),
      MapMessage<&CMainFrame::OnSetFocus>(WM_SETFOCUS),
      MapMessage<&CMainFrame::OnSysCommand>(WM_SYSCOMMAND),
      MapMessage<&CMainFrame::OnInitMenuPopup>(WM_INITMENUPOPUP),
      MapUpdateUI<&CMainFrame::OnUpdateScriptMenuItem>(kFirstScriptMenuId, kLastScriptMenuId),
      MapMessage<&CMainFrame::OnMeasureItem>(WM_MEASUREITEM),
      MapMessage<&CMainFrame::OnDrawItem>(WM_DRAWITEM),
      MapMessage<&CMainFrame::OnMenuChar>(WM_MENUCHAR),
      MapMessage<&CMainFrame::OnEnterSizeMove>(WM_ENTERSIZEMOVE),
      MapMessage<&CMainFrame::OnExitSizeMove>(WM_EXITSIZEMOVE),
      MapMessage<&CMainFrame::OnSize>(WM_SIZE),
      MapMessage<&CMainFrame::OnEraseBackground>(WM_ERASEBKGND),
      MapMessage<&CMainFrame::OnMixerChange>(MM_MIXM_CONTROL_CHANGE),
      MapMessage<&CMainFrame::OnApplyWindowShape>(WM_APPLY_WINDOWSHAPE),
      MapMessage<&CMainFrame::OnApplyScaleMode>(WM_APPLY_SCALEMODE),
      MapMessage<&CMainFrame::OnApplyBackgroundColor>(WM_APPLY_BGCOLOR),
      MapMessage<&CMainFrame::OnTrayNotify>(WM_TRAY_NOTIFY),
      MapCommand<&CMainFrame::OnFileOpen>(ID_FILE_OPEN),
  };
  static const MessageMap map{kEntries, CFrameWnd::GetMessageMap()};
  return &map;
}

std::span<const EventEntry> CMainFrame::GetEventSinkMap() const {
  static constexpr EventEntry kEntries[] = {
      MapEvent<&CMainFrame::OnFSCommand>(kFlashControlId, kFSCommandEvent),
  };
  return kEntries;
}

bool CMainFrame::PreTranslateMessage(MSG& message) {
  ClassHooks().scanner_message(ProjectorApp().ClassHost(), message);
  return CFrameWnd::PreTranslateMessage(message);
}

bool CMainFrame::PreCreateWindow(CREATESTRUCTA& creation) {
  const FrameStyle style = GetFrameStyleFromAppearance(Options().appearance);
  creation.style = (creation.style & ~style.remove) | style.add;
  creation.dwExStyle = (creation.dwExStyle & ~style.remove_extended) | style.add_extended;
  return CFrameWnd::PreCreateWindow(creation);
}

LRESULT CMainFrame::OnCreate() {
  if (!MainStatusBar().Create(*this, WS_CHILD)) return -1;
  if (!CreateFlashControl()) {
    // The script may have something better to say, or to do.
    if (RunInitializeScript()) {
      ShowMessageBox("Failed to load the Macromedia Flash Player!", MB_OK);
      ProjectorApp().FailStartUp();
    }
    return -1;
  }
  ModifyStyle(flash_.GetSafeHwnd(), 0, WS_CLIPSIBLINGS);  // or it would paint over the status bar
  system_menu_count_ = GetMenuItemCount(GetSystemMenu(GetSafeHwnd(), FALSE));
  SetFocus(flash_.GetSafeHwnd());
  SetOwnerDrawMenusFlag(GetSafeHwnd(), true);
  return 0;
}

bool CMainFrame::CreateFlashControl() try {
  const std::string file = PrepareFlashControlFile();
  const ControlOptions options{.window_name = "", .parent = this, .id = kFlashControlId};
  return file.empty() ? flash_.CreateFlashControl(options)
                      : flash_.CreateFlashControlFromFile(file, options);
} catch (const CException&) {
  ReportCurrentException();
  return false;
}

// Or the movie and the exit keys would get no key until the user has clicked on it.
void CMainFrame::OnSetFocus() {
  if (flash_.GetSafeHwnd()) SetFocus(flash_.GetSafeHwnd());
}

void CMainFrame::OnMixerChange(const Message& message) {
  ClassHooks().mixer_control_change(ProjectorApp().ClassHost(),
                                    reinterpret_cast<HANDLE>(message.wparam), message.lparam);
}

void CMainFrame::LoadMovieIntoControl(const std::string& path) {
  FlashPutPlaying(flash_.GetDispatch(), Options().behaviour.flags & kBehaviourAutoPlay);
  flash_.PutMovie(path);
}

void CMainFrame::OnFSCommand(const std::string& command, const std::string& argument) {
  const auto is = [&](std::string_view name) { return EqualsIgnoringCase(command, name); };
  if (is("Nuvel_Quit")) return EndScriptEngine();

  const ScriptNesting nesting(ProjectorApp().ClassHost());
  if (is("Nuvel_Run")) {
    RunNamedScript(argument);
  } else if (is("Nuvel_AsynRun")) {
    async_script_queue_.push_back(argument);
    PostMessageA(GetSafeHwnd(), WM_KICKIDLE, 0, 0);  // a sent event does not wake the loop
  } else if (is("Nuvel_Eval")) {
    RunScriptText(argument);
  } else if (is("Nuvel_File")) {
    RunScriptFromFile(argument);
  } else if (is("quit")) {
    OnClose();
  } else if (is("fullscreen")) {
    SetFullScreen(argument);
  } else if (is("exec")) {
    WinExec(argument.c_str(), SW_SHOWNORMAL);
  }
}

bool CMainFrame::RunQueuedScript() {
  if (async_script_queue_.empty()) return false;
  const std::string name = std::move(async_script_queue_.front());
  async_script_queue_.pop_front();
  OnFSCommand("Nuvel_Run", name);
  return !async_script_queue_.empty();
}

void CMainFrame::OnClose() {
  if (AreScriptsBusy()) return DeferClose();
  SetClosePending(false);
  ShutDown();
  CFrameWnd::OnClose();
}

void CMainFrame::DeferClose() {
  // When the request comes back unanswered, a dialog's loop is running. Posting it again and again
  // would keep that loop from ever reaching the user's input.
  if (IsClosePending()) {
    SetTimer(GetSafeHwnd(), kCloseRetryTimer, kCloseRetryMs, nullptr);
  } else {
    SetClosePending(true);
    PostMessageA(GetSafeHwnd(), WM_CLOSE, 0, 0);
  }
}

void CMainFrame::OnTimer(const Message& message) {
  if (message.wparam != kCloseRetryTimer) return;
  KillTimer(GetSafeHwnd(), kCloseRetryTimer);
  OnClose();
}

void CMainFrame::OnEndSession(const Message& message) {
  if (!message.wparam) return;
  ShutDown();
  ProjectorApp().NoteEndOfSession();
  CFrameWnd::OnEndSession(message);
}

// A failed start-up destroys the window without closing it.
LRESULT CMainFrame::OnDestroy(const Message& message) {
  ShutDown();
  // A menu bar is a script object's, and ends with it. When a script destroys the window, the
  // engine outlives it, and the system must not destroy the bar: one of its popups may be opening.
  if (GetMenu(GetSafeHwnd())) SetMenu(GetSafeHwnd(), nullptr);
  // Nor may a menu of the window stay open without it.
  SetTimer(nullptr, 0, 0, EndMenuInItsLoop);
  return Default(message);
}

void CMainFrame::ShutDown() {
  async_script_queue_.clear();
  EndScriptEngine();
  CloseScriptTrace();
  ChangeTrayIcon(TrayChange::kRemove);
  flash_.ReleaseFlashControl();
  flash_.DestroyWindow();
}

}  // namespace tolvex
