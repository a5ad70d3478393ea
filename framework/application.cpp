#include "framework/application.h"

#include <winsock2.h>

#include <commdlg.h>
#include <ole2.h>

#include <exception>
#include <new>

#include "framework/registry.h"
#include "framework/window.h"

namespace tolvex {
namespace {

// Set and cleared by the application itself. Window procedures, hooks and COM methods, which
// Windows calls with no context of ours, find the application through it.
CWinApp* the_application = nullptr;

std::string ExecutableTitle() {
  char buffer[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, buffer, MAX_PATH - 1);
  const char* name = buffer;
  // In a double-byte code page, a character's second byte can look like a backslash.
  for (const char* next = buffer; *next; next = CharNextA(next)) {
    if (*next == '\\') name = next + 1;
  }
  const std::string file_name = name;
  return file_name.substr(0, file_name.rfind('.'));
}

bool IsMessageWaiting() {
  MSG message;
  return PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

bool OfferTo(CWnd* window, MSG& message) {
  if (!window) return false;
  const WindowCall call(*window);
  return window->PreTranslateMessage(message);
}

}  // namespace

CWinApp::CWinApp() : app_name_(ExecutableTitle()), profile_name_(app_name_) {
  the_application = this;
}

CWinApp::~CWinApp() {
  the_application = nullptr;
}

int CWinApp::Main() {
  // A drive without a disk or a missing library is for the program to report, not for the system.
  SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  try {
    if (InitInstance()) Run();
  } catch (...) {
    ReportCurrentException();
    quit_code_ = kExitAfterError;
  }
  // After the exit handling, the code behind the window's controls may be unloaded already.
  if (main_window_ && !exit_code_) main_window_->DestroyWindow();
  return ExitOnce();
}

int CWinApp::ExitOnce() {
  if (!exit_code_) {
    exit_code_ = quit_code_;  // ExitInstance may pump messages that lead here again
    exit_code_ = ExitInstance();
  }
  return *exit_code_;
}

void CWinApp::Run() {
  const bool had_main_window = main_window_ != nullptr;
  MSG message = {};
  for (;;) {
    SpendIdleTime();
    // The window's end has posted the quit, but an inner loop such as a menu's can swallow that.
    if (had_main_window && !main_window_ && !IsMessageWaiting()) return;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) break;
    DeliverMessage(message);
  }
  quit_code_ = static_cast<int>(message.wParam);
}

void CWinApp::SpendIdleTime() {
  try {
    long count = 0;
    while (!IsMessageWaiting() && OnIdle(count)) ++count;
  } catch (...) {
    ReportCurrentException();
  }
}

bool CWinApp::OnIdle(long count) {
  if (count == 0 && main_window_) main_window_->OnIdleUpdate();
  return false;
}

void CWinApp::DeliverMessage(MSG& message) {
  try {
    if (message.message == WM_KICKIDLE || PreTranslateMessage(message)) return;
  } catch (...) {
    ReportCurrentException();
    return;
  }
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

bool CWinApp::PreTranslateMessage(MSG& message) {
  for (HWND handle = message.hwnd; handle; handle = GetParent(handle)) {
    CWnd* const window = CWnd::FromHandle(handle);
    if (window == main_window_ && window) break;
    if (OfferTo(window, message)) return true;
  }
  return OfferTo(main_window_, message);
}

void CWinApp::WinHelp(ULONG_PTR data, UINT command) {
  const HWND owner = main_window_ ? main_window_->GetSafeHwnd() : nullptr;
  if (!::WinHelpA(owner, help_file_path_.c_str(), command, data)) {
    ShowMessageBox("Failed to launch help.");
  }
}

std::string CWinApp::SectionPath(const std::string& section) const {
  std::string path = "Software";
  for (const std::string* name : {&registry_key_, &profile_name_, &section}) {
    if (!name->empty()) path += '\\' + *name;
  }
  return path;
}

std::string CWinApp::GetProfileString(const std::string& section, const std::string& entry) const {
  const UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, SectionPath(section));
  return ReadRegistryString(key.get(), entry).value_or("");
}

std::optional<Bytes> CWinApp::GetProfileBinary(const std::string& section,
                                               const std::string& entry) const {
  const UniqueRegKey key = OpenRegistryKey(HKEY_CURRENT_USER, SectionPath(section));
  std::optional<RegistryValue> value = ReadRegistryValue(key.get(), entry);
  if (!value || value->type != REG_BINARY) return std::nullopt;
  return std::move(value->data);
}

bool CWinApp::WriteProfileString(const std::string& section, const std::string& entry,
                                 const std::string& text) const {
  const UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, SectionPath(section));
  return WriteRegistryString(key.get(), entry, text);
}

bool CWinApp::WriteProfileBinary(const std::string& section, const std::string& entry,
                                 ByteSpan bytes) const {
  const UniqueRegKey key = CreateRegistryKey(HKEY_CURRENT_USER, SectionPath(section));
  return WriteRegistryValue(key.get(), entry, REG_BINARY, bytes);
}

std::optional<PrinterDefaults> CWinApp::GetPrinterDeviceDefaults() {
  if (!dev_names_) {
    dev_mode_.reset();  // the system hands out its default printer only when given neither block
    RunPrinterDialog(PD_RETURNDEFAULT);
  }
  if (!dev_names_) return std::nullopt;
  return PrinterDefaults{dev_mode_.get(), dev_names_.get()};
}

void CWinApp::SelectPrinter(HGLOBAL dev_mode, HGLOBAL dev_names) {
  if (dev_mode != dev_mode_.get()) dev_mode_.reset(dev_mode);
  if (dev_names != dev_names_.get()) dev_names_.reset(dev_names);
}

void CWinApp::OnFilePrintSetup() {
  RunPrinterDialog(PD_PRINTSETUP);
}

// The dialog may free the blocks that it is given and answer with others.
void CWinApp::RunPrinterDialog(DWORD flags) {
  PRINTDLGA dialog = {.lStructSize = sizeof dialog,
                      .hwndOwner = GetDialogOwner(),
                      .hDevMode = dev_mode_.release(),
                      .hDevNames = dev_names_.release(),
                      .Flags = flags};
  PrintDlgA(&dialog);
  SelectPrinter(dialog.hDevMode, dialog.hDevNames);
}

CWinApp* GetApp() {
  return the_application;
}

CWnd* GetMainWnd() {
  return the_application ? the_application->GetMainWnd() : nullptr;
}

SocketSession::SocketSession() {
  WSADATA data;
  started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
}

SocketSession::~SocketSession() {
  if (started_) WSACleanup();
}

OleSession::OleSession() : started_(SUCCEEDED(OleInitialize(nullptr))) {}

OleSession::~OleSession() {
  if (started_) OleUninitialize();
}

bool IsWindows9x() {
  constexpr DWORD kNotWindowsNt = 0x80000000;
  return (GetVersion() & kNotWindowsNt) != 0;
}

std::string LoadResourceString(UINT id) {
  constexpr int kLongestResourceString = 4097;
  char text[kLongestResourceString + 1];
  return std::string(text, LoadStringA(GetAppInstance(), id, text, sizeof text));
}

HWND GetDialogOwner() {
  const CWnd* const main_window = GetMainWnd();
  return main_window ? GetLastActivePopup(main_window->GetSafeHwnd()) : nullptr;
}

int ShowMessageBox(const std::string& text, UINT type) {
  const char* const caption = the_application ? the_application->GetAppName().c_str() : nullptr;
  return MessageBoxA(GetDialogOwner(), text.c_str(), caption, type);
}

void ReportCurrentException() noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ShowMessageBox("Out of memory.", MB_ICONERROR);
  } catch (const std::exception& error) {
    ShowMessageBox(error.what(), MB_ICONERROR);
  } catch (...) {
    ShowMessageBox("Internal application error.", MB_ICONERROR);
  }
}

}  // namespace tolvex
