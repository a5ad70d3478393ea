#include "objects/app/window/splash_window.h"

#include "engine/runtime/host_members.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "objects/host/swf_window.h"

namespace tolvex {
namespace {

constexpr char kClassName[] = "SplashWnd";
constexpr char kWindowGlobal[] = "$_TOLVEX_SPLASH_WINDOW";
constexpr UINT_PTR kTimeoutTimer = 100;

class CSplashWnd;

// There is one splash window at a time, which may outlast the engine that made it.
struct SplashState : RunState {
  explicit SplashState(ScriptClassHost& projector) : host(projector) {}

  ScriptClassHost& host;
  CSplashWnd* current = nullptr;  // null while there is none
};

SplashState& SplashOf(HostCall& call) {
  return HostOf(call.ctx).RunStateOf<SplashState>();
}

// Deletes itself once its window is gone.
class CSplashWnd : public CWnd {
 public:
  explicit CSplashWnd(SplashState& state) : state_(state) {}

  static void CreateSplashWindow(SplashState& state, int width, int height, bool framed);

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
    if (state_.current == this) state_.current = nullptr;
  }

  SplashState& state_;
  CSWF movie_;
};

void CSplashWnd::CreateSplashWindow(SplashState& state, int width, int height, bool framed) {
  auto splash = std::make_unique<CSplashWnd>(state);
  state.current = splash.get();  // already, since onGetFlashPlayer runs during the creation
  const HWND owner = state.host.MainWindow();
  const RECT off_screen = {-1 - width, -1 - height, -1, -1};
  if (!splash->CreateEx(WS_EX_TOOLWINDOW, RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW)),
                        "", WS_POPUP | (framed ? WS_DLGFRAME : 0), off_screen, owner)) {
    state.current = nullptr;  // before the object ends, which it does here
    return;
  }
  UpdateWindow(splash.release()->GetSafeHwnd());
}

LRESULT CSplashWnd::OnCreate() {
  const RECT client = ClientRectOf(GetSafeHwnd());
  const ControlOptions options = {.rect = client, .parent = this, .id = kFlashControlId};
  if (!state_.host.CreateMovieControl(movie_, options)) return -1;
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
  if (const HWND main_window = state_.host.MainWindow()) UpdateWindow(main_window);
}

void CSplashWnd::OnFSCommand(const std::string& command, const std::string& argument) {
  if (!on_fs_command) return;
  EngineContext& ctx = *on_fs_command.context();
  on_fs_command.call(GetGlobal(ctx, kClassName),
                     {AnsiToStringValue(ctx, command), AnsiToStringValue(ctx, argument)});
}

ScriptValue Construct(HostCall& call) {
  SplashState& state = SplashOf(call);
  if (state.current) return MakeDatalessInstance(call);
  CSplashWnd::CreateSplashWindow(state, call.int32(0).value_or(0), call.int32(1).value_or(0),
                                 call.toBoolean(2));
  const CSplashWnd* const splash = state.current;
  SetGlobal(call.ctx, kWindowGlobal,
            splash ? WrapWindowHandle(call.ctx, splash->GetSafeHwnd()) : Undefined());
  return splash ? MakeDatalessInstance(call) : Null();
}

ScriptValue LoadSwf(HostCall& call) {
  const auto path = call.ansi(0);
  CSplashWnd* const splash = SplashOf(call).current;
  if (path && splash) splash->LoadMovie(*path);
  return Undefined();
}

void SetTimeout(HostCall& call) {
  const auto time_ms = call.int32(0);
  CSplashWnd* const splash = SplashOf(call).current;
  if (time_ms && splash) splash->SetTimeout(*time_ms);
}

ScriptValue GetWindowObject(HostCall& call) {
  return GetGlobal(call.ctx, kWindowGlobal);
}

template <ScriptHandler CSplashWnd::*kHandler>
constexpr Member HandlerProperty(const char* name) {
  return StaticProperty(
      name,
      [](HostCall& call) {
        CSplashWnd* const splash = SplashOf(call).current;
        return splash ? (splash->*kHandler).get() : Undefined();
      },
      [](HostCall& call) {
        if (CSplashWnd* const splash = SplashOf(call).current) {
          (splash->*kHandler).assign(call.ctx, call.arg(0));
        }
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
