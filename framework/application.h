// The application object: start-up, the message loop with its idle time, the exit, and the user's
// settings in the registry. A program makes one object of a derived class and calls Main().
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "base/bytes.h"
#include "framework/command_target.h"
#include "framework/handles.h"

namespace tolvex {

class CWnd;

// Does nothing but wake the message loop, which then has idle time again.
constexpr UINT WM_KICKIDLE = 0x036A;

// The chosen printer. Both blocks stay the application's.
struct PrinterDefaults {
  HGLOBAL dev_mode = nullptr;
  HGLOBAL dev_names = nullptr;
};

inline constexpr int kExitAfterError = 1;

class CWinApp : public CCmdTarget {
 public:
  CWinApp();
  ~CWinApp() override;

  // The whole life of the program; returns its exit code. An exception from InitInstance is shown
  // and ends start-up, and the exit code is then kExitAfterError. A main window that is still there
  // is destroyed before ExitInstance.
  int Main();

  // Calls ExitInstance the first time, and only repeats its answer after that.
  int ExitOnce();

  // One turn of a message loop, after GetMessage: pre-translation, translation, dispatch.
  void DeliverMessage(MSG& message);

  // Offers a queued message to its window, to each parent of that, and to the main window.
  virtual bool PreTranslateMessage(MSG& message);

  // Opens the help file with the system's WinHelp.
  virtual void WinHelp(ULONG_PTR data = 0, UINT command = HELP_CONTEXT);
  const std::string& GetHelpFilePath() const { return help_file_path_; }
  void SetHelpFilePath(std::string path) { help_file_path_ = std::move(path); }

  // Destroying the main window ends the message loop, and leaves the application without one.
  CWnd* GetMainWnd() const { return main_window_; }
  void SetMainWnd(CWnd* window) { main_window_ = window; }

  // The executable's name without folder and extension.
  const std::string& GetAppName() const { return app_name_; }

  // The profile is HKEY_CURRENT_USER\Software\<registry key>\<profile name>, with a subkey for
  // each section. The profile name starts as the application's name.
  void SetRegistryKey(std::string key) { registry_key_ = std::move(key); }
  void SetProfileName(std::string name) { profile_name_ = std::move(name); }
  std::string GetProfileString(const std::string& section, const std::string& entry) const;
  std::optional<Bytes> GetProfileBinary(const std::string& section, const std::string& entry) const;
  bool WriteProfileString(const std::string& section, const std::string& entry,
                          const std::string& text) const;
  bool WriteProfileBinary(const std::string& section, const std::string& entry,
                          ByteSpan bytes) const;

  // The printer last selected, or else the system's default one; nothing when there is neither.
  std::optional<PrinterDefaults> GetPrinterDeviceDefaults();
  // Takes over the blocks, and frees those that they replace.
  void SelectPrinter(HGLOBAL dev_mode, HGLOBAL dev_names);

 protected:
  // True goes on to the message loop. ExitInstance follows either way.
  virtual bool InitInstance() { return true; }
  // Called with 0, 1, 2... while the queue is empty, for as long as it returns true.
  virtual bool OnIdle(long count);
  // Returns the exit code, which is the one that came with WM_QUIT.
  virtual int ExitInstance() { return quit_code_; }

  // The stock handler for ID_FILE_PRINT_SETUP.
  void OnFilePrintSetup();

 private:
  void Run();
  void SpendIdleTime();
  std::string SectionPath(const std::string& section) const;
  void RunPrinterDialog(DWORD flags);

  CWnd* main_window_ = nullptr;
  std::string app_name_;
  std::string registry_key_;
  std::string profile_name_;
  std::string help_file_path_;
  UniqueGlobal dev_mode_;
  UniqueGlobal dev_names_;
  int quit_code_ = 0;
  std::optional<int> exit_code_;
};

// Each is null while there is no such thing.
CWinApp* GetApp();
CWnd* GetMainWnd();

// The executable, which holds the resources.
inline HINSTANCE GetAppInstance() {
  return GetModuleHandleA(nullptr);
}

// Windows Sockets, from construction to destruction.
class SocketSession {
 public:
  SocketSession();
  SocketSession(const SocketSession&) = delete;
  SocketSession& operator=(const SocketSession&) = delete;
  ~SocketSession();

  bool started() const { return started_; }

 private:
  bool started_;
};

// OLE on the calling thread, from construction to destruction. The system counts the sessions of a
// thread, so an inner one adds to the count and takes away only its own share. Controls, drop
// targets and COM objects need one around them; the projector's application holds it for the run.
class OleSession {
 public:
  OleSession();
  OleSession(const OleSession&) = delete;
  OleSession& operator=(const OleSession&) = delete;
  ~OleSession();

  bool started() const { return started_; }

 private:
  bool started_;
};

// True on Windows 95, 98 and Me.
bool IsWindows9x();

// The text of a string resource, or the empty text when there is none.
std::string LoadResourceString(UINT id);

// The window that should own a dialog: the main window's last active pop-up, or null.
HWND GetDialogOwner();

// A box with the application's name as its caption. Returns the button.
int ShowMessageBox(const std::string& text, UINT type = MB_OK | MB_ICONEXCLAMATION);

// Shows the exception that is being handled. For a `catch (...)` that nothing may pass.
void ReportCurrentException() noexcept;

}  // namespace tolvex
