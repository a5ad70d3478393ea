#include "objects/app/window/splash_window.h"

#include "engine/runtime/host_members.h"
#include "objects/app/window/window.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "projector/accessors.h"
#include "projector/flash/swf_window.h"
#include "projector/flash_provisioning.h"

namespace tolvex {
namespace {

constexpr char kClassName[] = "SplashWnd";
constexpr char kWindowGlobal[] = "$_TOLVEX_SPLASH_WINDOW";
constexpr UINT_PTR kTimeoutTimer = 100;

// Deletes itself once its window is gone.
class CSplashWnd : public CWnd {
 public:
  // Null while there is none.
  static inline CSplashWnd* current = nullptr;

  static void CreateSplashWindow(HWND owner, int width, int height, bool framed);

  ~CSplashWnd() override { StepDown(); }

  void LoadMovie(const std::string& path) { movie_.LoadSwfMovie(path); }
  void SetTimeout(UINT time_ms) { SetTimer(GetSafeHwnd(), kTimeoutTimer, time_ms, nullptr); }

  ScriptHandler on_fs_command;
  ScriptHandler on_timeout;

 protected:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapMessage<&CSplashWnd::OnCreate>(WM_CREATE),
        MapMessage<&CSplashWnd::OnSize>(WM_SIZE),
        MapMessage<&CSplashWnd::OnTimer>(WM_TIMER),
        MapMessage<&CSplashWnd::StepDown>(WM_DESTROY),
    };
    static const MessageMap map{kEntries, CWnd::GetMessageMap()};
    return &map;
  }

  std::span<const EventEntry> GetEventSinkMap() const override {
    static constexpr EventEntry kEntries[] = {
        MapEvent<&CSplashWnd::OnFSCommand>(kFlashControlId, kFSCommandEvent),
    };
    return kEntries;
  }

  void PostNcDestroy() override { delete this; }

 private:
  LRESULT OnCreate();
  void OnSize();
  void OnTimer();
  void OnFSCommand(const std::string& command, const std::string& argument);

  // A handler that closes this window may make the next before this object is deleted.
  void StepDown() {
    if (current == this) current = nullptr;
  }

  CSWF movie_;
};

void CSplashWnd::CreateSplashWindow(HWND owner, int width, int height, bool framed) {
  auto splash = std::make_unique<CSplashWnd>();
  current = splash.get();  // already, since onGetFlashPlayer runs during the creation
  const RECT off_screen = {-1 - width, -1 - height, -1, -1};
  if (splash->CreateEx(WS_EX_TOOLWINDOW, RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW)), "",
                       WS_POPUP | (framed ? WS_DLGFRAME : 0), off_screen, owner)) {
    UpdateWindow(splash.release()->GetSafeHwnd());
  }
}

LRESULT CSplashWnd::OnCreate() {
  const std::string file = PrepareFlashControlFile();
  const RECT client = ClientRectOf(GetSafeHwnd());
  if (!movie_.Create(file, {.rect = client, .parent = this, .id = kFlashControlId})) return -1;
  SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  return 0;
}

void CSplashWnd::OnSize() {
  const RECT client = ClientRectOf(GetSafeHwnd());
  if (const HWND movie = movie_.GetSafeHwnd()) {
    MoveWindow(movie, 0, 0, Width(client), Height(client), TRUE);
  }
}

void CSplashWnd::OnTimer() {
  KillTimer(GetSafeHwnd(), kTimeoutTimer);
  if (on_timeout) on_timeout.call(GetGlobal(*on_timeout.context(), kClassName));
  movie_.DestroyWindow();
  DestroyWindow();
  if (const HWND main_window = GetMainWindowHandle()) UpdateWindow(main_window);
}

void CSplashWnd::OnFSCommand(const std::string& command, const std::string& argument) {
  if (!on_fs_command) return;
  EngineContext& ctx = *on_fs_command.context();
  on_fs_command.call(GetGlobal(ctx, kClassName),
                     {AnsiToStringValue(ctx, command), AnsiToStringValue(ctx, argument)});
}

ScriptValue Construct(HostCall& call) {
  if (CSplashWnd::current) return MakeDatalessInstance(call);
  CSplashWnd::CreateSplashWindow(GetMainWindowHandle(), call.int32(0).value_or(0),
                                 call.int32(1).value_or(0), call.toBoolean(2));
  const CSplashWnd* const splash = CSplashWnd::current;
  SetGlobal(call.ctx, kWindowGlobal,
            splash ? WrapWindowHandle(call.ctx, splash->GetSafeHwnd()) : Undefined());
  return splash ? MakeDatalessInstance(call) : Null();
}

ScriptValue LoadSwf(HostCall& call) {
  const auto path = call.ansi(0);
  if (path && CSplashWnd::current) CSplashWnd::current->LoadMovie(*path);
  return Undefined();
}

void SetTimeout(HostCall& call) {
  const auto time_ms = call.int32(0);
  if (time_ms && CSplashWnd::current) CSplashWnd::current->SetTimeout(*time_ms);
}

ScriptValue GetWindowObject(HostCall& call) {
  return GetGlobal(call.ctx, kWindowGlobal);
}

template <ScriptHandler CSplashWnd::*kHandler>
constexpr Member HandlerProperty(const char* name) {
  return StaticProperty(
      name,
      [](HostCall&) {
        return CSplashWnd::current ? (CSplashWnd::current->*kHandler).get() : Undefined();
      },
      [](HostCall& call) {
        if (CSplashWnd::current) (CSplashWnd::current->*kHandler).assign(call.ctx, call.arg(0));
      });
}

constexpr Member kMembers[] = {
    StaticMethod("loadSWF", LoadSwf),
    StaticProperty("timeout", nullptr, SetTimeout),
    StaticProperty("window", GetWindowObject),
    HandlerProperty<&CSplashWnd::on_fs_command>("onFSCommand"),
    HandlerProperty<&CSplashWnd::on_timeout>("onTimeout"),
};

constexpr ClassDefinition kSplashWnd = {kClassName, kMembers, Construct, Construct,
                                        "[object SplashWindow]"};

}  // namespace

void RegisterSplashWndScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kSplashWnd);
}

}  // namespace tolvex
