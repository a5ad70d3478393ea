#include "projector/projector_app.h"

#include "base/ascii.h"
#include "framework/printing/print_info.h"
#include "projector/accessors.h"
#include "projector/dialogs/hyperlink.h"
#include "projector/exceptions.h"
#include "projector/flash_provisioning.h"
#include "projector/html_help.h"
#include "projector/menus/popup_window.h"
#include "projector/res/resource_ids.h"
#include "projector/resources/movie_list.h"
#include "projector/resources/resource_loader.h"
#include "projector/scripting/script_host.h"
#include "projector/settings/stored_options.h"
#include "projector/temp_folder.h"
#include "projector/window/icons.h"
#include "projector/window/kiosk.h"

namespace tolvex {
namespace {

// Set to anything, it makes the scripts collect garbage at every chance, for the stress suites.
constexpr char kStressVariable[] = "TOLVEX_STRESS";

void DeleteExtractedMovies(const MovieList& movies) {
  if (!(movies.flags & kMoviesExtracted)) return;
  for (const MovieListEntry& entry : movies.entries) DeleteFileA(entry.path.c_str());
}

}  // namespace

CProjectorApp::CProjectorApp(std::span<const Registration> classes, const ScriptClassHooks& hooks)
    : hooks_(hooks) {
  scripts_.registrations = classes;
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
  InstallMenuHook();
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
    CreateRunTempFolder();
  } catch (const CException& error) {
    // There is no main window yet, which ReportException would need.
    ShowMessageBox(error.GetErrorMessage(), MB_OK | MB_ICONERROR);
    return FailStartUp();
  }

  Options() = LoadProjectorOptions(*this);
  Options().mask_names = LoadMaskList("RG", kProjectorResourceType);
  Movies() = LoadMovieList("ML", kProjectorResourceType);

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
  hidden_owner_ = CreateWindowExA(0, RegisterWindowClass().c_str(), "", 0, 0, 0, 0, 0, nullptr,
                                  nullptr, GetAppInstance(), nullptr);
  window_icon_ = LoadSmallIconFile(Movies().icon_path);
  const HICON icon = window_icon_ ? window_icon_.get()
                                  : LoadIconA(GetAppInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));

  if (!frame_.Create(RegisterWindowClass(0, nullptr, nullptr, icon), "", WS_OVERLAPPEDWINDOW,
                     kDefaultRect, hidden_owner_, WS_EX_APPWINDOW)) {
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
  RemoveMenuHook();
  FinishEndingScriptEngine();
  EndKioskMode();
  speaker_mute_.Restore();
  DeleteExtractedMovies(Movies());
  UnloadHtmlHelp();
  // A script that is still running will return into the control's code.
  if (!AreScriptsBusy()) UnloadFlashControlFile();
  DeleteRunTempFolder();
  if (!session_ending_) DestroyWindow(hidden_owner_);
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
  if (Options().misc.flags & kMiscMuteSpeakers) speaker_mute_.Apply();
}

void CProjectorApp::WinHelp(ULONG_PTR, UINT) {
  if (!(Options().misc.flags & kMiscHelpFile)) return;
  if (!EndsWithIgnoringCase(GetHelpFilePath(), "chm")) return CWinApp::WinHelp(0, HELP_CONTENTS);
  ShowHtmlHelp(GetMainWindowHandle(), GetHelpFilePath());
}

std::optional<std::string> GetDefaultPrinterName() {
  const auto printer = GetApp() ? GetApp()->GetPrinterDeviceDefaults() : std::nullopt;
  if (!printer) return std::nullopt;
  return ReadDevNames(printer->dev_names).device;  // the DEVMODE cuts a long name short
}

void SetAppPrinterHandles(HGLOBAL dev_mode, HGLOBAL dev_names) {
  if (GetApp()) GetApp()->SelectPrinter(dev_mode, dev_names);
}

}  // namespace tolvex
