#include "projector/projector_app.h"

#include "base/ascii.h"
#include "framework/exception.h"
#include "framework/printing/print_info.h"
#include "imaging/codecs/icon_handles.h"
#include "projector/accessors.h"
#include "projector/dialogs/hyperlink.h"
#include "projector/flash_provisioning.h"
#include "projector/html_help.h"
#include "projector/menus/popup_window.h"
#include "projector/res/resource_ids.h"
#include "projector/resources/movie_list.h"
#include "projector/resources/resource_loader.h"
#include "projector/scripting/script_host.h"
#include "projector/settings/stored_options.h"
#include "projector/speaker_mute.h"
#include "projector/temp_folder.h"
#include "projector/window/kiosk.h"

namespace tolvex {
namespace {

// Set to anything, it makes the scripts collect garbage at every chance, for the stress suites.
constexpr char kStressVariable[] = "TOLVEX_STRESS";

// Each of these undoes one change of the run when it ends, and nothing when the start-up did not
// get as far as that change.

// An engine whose end was put off ends at the exit, unless a script still runs.
struct PutOffEngineEnd {
  ~PutOffEngineEnd() { FinishEndingScriptEngine(); }
};

struct ExtractedMovies {
  ~ExtractedMovies() {
    const MovieList& movies = Movies();
    if (!(movies.flags & kMoviesExtracted)) return;
    for (const MovieListEntry& entry : movies.entries) DeleteFileA(entry.path.c_str());
  }
};

// So that the temporary folder can be deleted after them. A script that is still running will
// return into a control's code, and then they stay.
struct ControlFilesRelease {
  ~ControlFilesRelease() {
    ComServerFiles& files = ProjectorApp().ComServers();
    AreScriptsBusy() ? files.LeaveLoaded() : files.Release();
  }
};

struct TempFolderRemoval {
  ~TempFolderRemoval() { ProjectorApp().TempFolder().Delete(); }
};

// It owns the frame, which so has a taskbar button only if it asks. At the end of the session
// Windows destroys it itself.
struct HiddenOwner {
  HWND handle = nullptr;
  bool session_ending = false;
  ~HiddenOwner() {
    if (!session_ending) DestroyWindow(handle);
  }
};

}  // namespace

// What a run changes on the machine, one member for each change. The members end in the reverse
// of their order here, and that is the order of the exit.
struct CProjectorApp::Run {
  HiddenOwner hidden_owner;
  TempFolderRemoval temp_folder;
  ControlFilesRelease control_files;
  HtmlHelpLibrary html_help;
  ExtractedMovies movies;
  SpeakerMute speaker_mute;
  KioskMode kiosk;
  PutOffEngineEnd engine_end;
  MenuHook menu_hook;
};

CProjectorApp::CProjectorApp(std::span<const Registration> classes, const ScriptClassHooks& hooks)
    : hooks_(hooks) {
  scripts_.registrations = classes;
  scripts_.class_host = &class_host_;
}

CProjectorApp::~CProjectorApp() = default;

KioskMode* CProjectorApp::Kiosk() {
  return run_ ? &run_->kiosk : nullptr;
}

HtmlHelpLibrary* CProjectorApp::Help() {
  return run_ ? &run_->html_help : nullptr;
}

void CProjectorApp::NoteEndOfSession() {
  if (run_) run_->hidden_owner.session_ending = true;
}

const MessageMap* CProjectorApp::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapCommand<&CProjectorApp::OnFilePrintSetup>(ID_FILE_PRINT_SETUP),
  };
  static const MessageMap map{kEntries, CWinApp::GetMessageMap()};
  return &map;
}

bool CProjectorApp::InitInstance() {
  if (GetEnvironmentVariableA(kStressVariable, nullptr, 0) != 0) scripts_.collection_threshold = 0;
  run_ = std::make_unique<Run>();
  if (!sockets_.emplace().started()) {
    ShowMessageBox("Failed to initialize the WIndows Socket!", MB_OK);
    return FailStartUp();
  }
  ole_.emplace();
  RegisterHyperlinkClass();
  if (!ReadIdentity()) {
    ShowMessageBox("Invalid application data", MB_OK | MB_ICONERROR);
    return FailStartUp();
  }
  try {
    temp_folder_.Create();
  } catch (const CException& error) {
    // There is no main window yet, which ReportException would need.
    ShowMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
    return FailStartUp();
  }

  const std::string& temp_folder = temp_folder_.path();
  Options() = LoadProjectorOptions(*this, temp_folder);
  Options().mask_names = LoadMaskList("RG", kProjectorResourceType, temp_folder);
  Movies() = LoadMovieList("ML", kProjectorResourceType, temp_folder);

  if (!CreateMainFrame() || !RunInitializeScript()) return false;
  if (!Frame()) return false;  // the script has destroyed it
  frame_.Start();
  return true;
}

bool CProjectorApp::ReadIdentity() try {
  const Bytes resource = CopyResourceBlock("ID", kProjectorResourceType);
  const std::string identity(UpToNul(AsText(resource)));
  const size_t slash = identity.find('/');
  SetRegistryKey(identity.substr(0, slash));
  if (slash != std::string::npos) SetProfileName(identity.substr(slash + 1));
  return true;
} catch (const CException&) {
  return false;
}

bool CProjectorApp::CreateMainFrame() {
  const HWND hidden_owner = run_->hidden_owner.handle =
      CreateWindowExA(0, RegisterWindowClass().c_str(), "", 0, 0, 0, 0, 0, nullptr, nullptr,
                      GetAppInstance(), nullptr);
  window_icon_ = LoadSmallIconFile(Movies().icon_path);
  const HICON icon = window_icon_ ? window_icon_.get()
                                  : LoadIconA(GetAppInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));

  if (!frame_.Create(RegisterWindowClass(0, nullptr, nullptr, icon), "", WS_OVERLAPPEDWINDOW,
                     kDefaultRect, hidden_owner, WS_EX_APPWINDOW)) {
    return false;
  }
  frame_.LoadAccelTable(IDR_MAINFRAME);
  SetMainWnd(&frame_);
  frame_is_made_ = true;
  return true;
}

bool CProjectorApp::OnIdle(long count) {
  FinishEndingScriptEngine();
  return frame_.RunQueuedScript() || CWinApp::OnIdle(count);
}

int CProjectorApp::ExitInstance() {
  run_.reset();
  const int status = CWinApp::ExitInstance();
  return start_up_failed_ ? kStartUpFailed : status;
}

void CProjectorApp::SetWindowIcon(UniqueIcon icon) {
  const HWND frame = GetMainWindowHandle();
  if (!frame || !icon) return;
  SetClassLongPtrA(frame, GCLP_HICON, reinterpret_cast<LONG_PTR>(icon.get()));
  window_icon_ = std::move(icon);
  RedrawWindow(frame, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_NOCHILDREN);
}

void CProjectorApp::ApplySpeakerMute() {
  if (run_ && Options().misc.flags & kMiscMuteSpeakers) run_->speaker_mute.Apply();
}

void CProjectorApp::WinHelp(ULONG_PTR, UINT) {
  if (!(Options().misc.flags & kMiscHelpFile)) return;
  if (!EndsWithIgnoringCase(GetHelpFilePath(), "chm")) return CWinApp::WinHelp(0, HELP_CONTENTS);
  if (HtmlHelpLibrary* const help = Help()) help->Show(GetMainWindowHandle(), GetHelpFilePath());
}

}  // namespace tolvex
