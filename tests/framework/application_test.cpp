/*
 * Drives an application object through real window messages and compares the log it leaves with
 * the expected order of events. App creates a Frame on the heap in InitInstance and lends it its
 * own log, so the frame's destructor and the application's idle, command and exit handlers write
 * into one sequence. Each subcase sets on_start, which posts or sends the messages that steer that
 * run. The other two cases do without Main: one checks how menu items are updated, the other where
 * profile values are stored.
 */
#include "framework/application.h"

#include <functional>

#include "framework/exception.h"
#include "framework/frame_window.h"
#include "framework/registry.h"
#include "tests/framework/resource_ids.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

constexpr UINT kUpdatedCommand = 7;

// PM_REMOVE takes WM_QUIT off the queue as well, and dispatching it reaches no window, so a quit
// drained here is lost to any outer loop.
void DrainQueue() {
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
}

class Frame : public CFrameWnd {
 public:
  explicit Frame(Log& log) : log_(log) {}
  ~Frame() override { log_.push_back("frame deleted"); }

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapUpdateUI<&Frame::OnUpdate>(kUpdatedCommand),
        MapMessage<&Frame::CloseInInnerLoop>(WM_APP),
    };
    static const MessageMap map{kEntries, CFrameWnd::GetMessageMap()};
    return &map;
  }
  void CloseInInnerLoop() {
    // A frame made with new may be gone after this call, so what follows must not touch a member.
    DestroyWindow();
    DrainQueue();
  }
  void OnUpdate(CCmdUI& item) {
    item.Enable(false);
    item.SetCheck(true);
    item.SetText("new");
  }

  Log& log_;
};

// Opens a frame, and closes it when it has been idle three times in a row.
class App : public CWinApp {
 public:
  Log log;
  std::function<bool(HWND)> on_start;

 private:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {MapCommand<&App::OnAccelerated>(ID_ACCELERATED)};
    static const MessageMap map{kEntries};
    return &map;
  }
  bool InitInstance() override {
    auto* const frame = new Frame(log);
    REQUIRE(frame->Create(RegisterWindowClass(), ""));
    REQUIRE(frame->LoadAccelTable(IDR_ACCELERATORS));
    SetMainWnd(frame);
    return on_start(frame->GetSafeHwnd());
  }
  bool OnIdle(long count) override {
    // The main window can already be gone when idle time comes, and the lines below need it. With
    // a window, counts 0 and 1 ask for more idle time, and count 2 logs and posts the close.
    if (!GetMainWnd()) return false;
    if (count < 2) return true;
    log.push_back("idle");
    PostMessageA(GetMainWnd()->GetSafeHwnd(), WM_CLOSE, 0, 0);
    return false;
  }
  int ExitInstance() override {
    log.push_back("exit");
    // The added 40 shows that Main returns this function's value: the runs below expect 40, so the
    // base has to give 0.
    return CWinApp::ExitInstance() + 40;
  }
  void OnAccelerated() { log.push_back("command"); }
};

TEST_CASE("an application's life") {
  App app;
  SUBCASE("a key in a child becomes a command, idle time follows, and closing the frame ends it") {
    app.on_start = [](HWND frame) {
      const HWND child = CreateWindowA("Static", "", WS_CHILD, 0, 0, 9, 9, frame, 0, 0, 0);
      // The key goes to the child, though the accelerator table was loaded by the frame and the
      // command's handler sits in App's map.
      return PostMessageA(child, WM_KEYDOWN, VK_F7, 0);
    };
    CHECK(app.Main() == 40);
    CHECK(app.log == Log{"command", "idle", "frame deleted", "exit"});
  }
  SUBCASE("it ends with its frame, even when an inner loop swallows the quit") {
    // WM_APP leads to CloseInInnerLoop, so Main has to stop without ever seeing WM_QUIT.
    app.on_start = [](HWND frame) { return PostMessageA(frame, WM_APP, 0, 0); };
    CHECK(app.Main() == 40);
    CHECK(app.log == Log{"frame deleted", "exit"});
  }
  SUBCASE("a failed start-up still destroys the frame and runs the exit") {
    const MessageBoxWatcher watcher;
    app.on_start = [](HWND) -> bool { throw CException("no start"); };
    app.Main();
    CHECK(watcher.texts == Log{"no start"});
    CHECK(app.log == Log{"frame deleted", "exit"});
  }
  SUBCASE("the end of the user's session runs the exit at once, and only once") {
    app.on_start = [&](HWND frame) {
      // SendMessageA returns only after handling, which fixes the log's order. FALSE means that
      // the session goes on after all, so only the second message may run the exit.
      SendMessageA(frame, WM_ENDSESSION, FALSE, 0);
      app.log.push_back("went on");
      SendMessageA(frame, WM_ENDSESSION, TRUE, 0);
      app.log.push_back("ended");
      return true;
    };
    app.Main();
    CHECK(app.log == Log{"went on", "exit", "ended"});
    // The frame has outlived Main in this run, so it is destroyed by hand to meet the check that
    // follows the subcases.
    GetMainWnd()->DestroyWindow();
  }
  CHECK(GetMainWnd() == nullptr);
  // Leftover messages would otherwise reach the next case, as the queue belongs to the thread.
  DrainQueue();
}

TEST_CASE("a menu's items are updated as it opens, and those without a handler stay") {
  Log log;
  Frame frame(log);
  CreateTestWindow(frame);
  const UniqueMenu menu(CreatePopupMenu());
  AppendMenuA(menu.get(), MF_STRING, kUpdatedCommand + 1, "other");
  AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu.get(), MF_STRING, kUpdatedCommand, "old");
  SendMessageA(frame.GetSafeHwnd(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.get()), 0);

  char text[8] = {};
  GetMenuStringA(menu.get(), kUpdatedCommand, text, sizeof text, MF_BYCOMMAND);
  CHECK(std::string(text) == "new");
  CHECK(GetMenuState(menu.get(), kUpdatedCommand, MF_BYCOMMAND) == (MF_GRAYED | MF_CHECKED));
  // State 0 is enabled and unchecked, just as the item was appended.
  CHECK(GetMenuState(menu.get(), kUpdatedCommand + 1, MF_BYCOMMAND) == 0);
}

TEST_CASE("the profile lives under the registry key and the profile name") {
  CWinApp app;
  app.SetRegistryKey("TolvexTests");
  REQUIRE(app.WriteProfileString("Section", "text", "by default"));
  // Text written before this call lands under test_framework, bytes written after it under Named.
  app.SetProfileName("Named");
  const Bytes bytes(5000, 7);
  REQUIRE(app.WriteProfileBinary("Section", "bytes", bytes));

  const UniqueRegKey key =
      OpenRegistryKey(HKEY_CURRENT_USER, R"(Software\TolvexTests\test_framework\Section)");
  CHECK(ReadRegistryString(key.get(), "text") == "by default");
  CHECK(OpenRegistryKey(HKEY_CURRENT_USER, R"(Software\TolvexTests\Named\Section)"));
  CHECK(app.GetProfileBinary("Section", "bytes") == bytes);
  CHECK(app.GetProfileString("Section", "bytes").empty());
  CHECK_FALSE(app.GetProfileBinary("Missing", "bytes"));
}

}  // namespace
}  // namespace tolvex
