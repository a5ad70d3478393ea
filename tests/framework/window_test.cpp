#include "framework/window.h"

#include <functional>
#include <memory>

#include "framework/exception.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

constexpr UINT kAsk = WM_APP;
constexpr UINT kAct = WM_APP + 1;
constexpr UINT kFirstCommand = 10;
constexpr UINT kLastCommand = 19;
constexpr UINT kEditId = 20;

// The function may delete the object that holds it.
void CallCopy(std::function<void()> function) {
  function();
}

class Probe : public CWnd {
 public:
  Log log;
  std::function<void()> action = [] {};
  std::function<void()> after_destruction = [] {};
  bool refuse_creation = false;

 protected:
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {
        MapMessage<&Probe::OnCreate>(WM_CREATE),
        MapMessage<&Probe::OnAsk>(kAsk),
        MapMessage<&Probe::OnAct>(kAct),
        MapCommand<&Probe::OnRange>(kFirstCommand, kLastCommand),
        MapControl<&Probe::OnEdited>(EN_CHANGE, kEditId),
    };
    static const MessageMap map{kEntries, CWnd::GetMessageMap()};
    return &map;
  }
  void PostNcDestroy() override { CallCopy(after_destruction); }

  LRESULT OnAsk(const Message& message) { return message.wparam + message.lparam; }

 private:
  LRESULT OnCreate() { return refuse_creation ? -1 : 0; }
  void OnAct() { CallCopy(action); }
  void OnRange(UINT id) { log.push_back(std::to_string(id)); }
  void OnEdited() { log.push_back("edited"); }
};

class DoublingProbe : public Probe {
  const MessageMap* GetMessageMap() const override {
    static constexpr MessageEntry kEntries[] = {MapMessage<&DoublingProbe::OnAsk>(kAsk)};
    static const MessageMap map{kEntries, Probe::GetMessageMap()};
    return &map;
  }
  LRESULT OnAsk(const Message& message) { return 2 * Probe::OnAsk(message); }
};

TEST_CASE("a message goes to the most derived entry, and an unmapped one to the window") {
  DoublingProbe window;
  CreateTestWindow(window);
  const HWND handle = window.GetSafeHwnd();
  CHECK(CWnd::FromHandle(handle) == &window);
  CHECK(SendMessageA(handle, kAsk, 3, 4) == 14);
  SetWindowTextA(handle, "title");
  CHECK(WindowTextOf(handle) == "title");
}

TEST_CASE("commands are told apart by id and notification code") {
  Probe window;
  CreateTestWindow(window);
  const HWND handle = window.GetSafeHwnd();
  const auto control = reinterpret_cast<LPARAM>(handle);
  constexpr WORD kFromAccelerator = 1;
  for (const UINT id : {9, 10, 19, 20}) SendMessageA(handle, WM_COMMAND, id, 0);
  SendMessageA(handle, WM_COMMAND, MAKEWPARAM(11, kFromAccelerator), 0);
  SendMessageA(handle, WM_COMMAND, MAKEWPARAM(12, BN_SETFOCUS), control);
  SendMessageA(handle, WM_COMMAND, MAKEWPARAM(kEditId, EN_CHANGE), control);
  CHECK(window.log == Log{"10", "19", "11", "edited"});
}

TEST_CASE("a refused creation leaves the object to its caller, ready for another try") {
  Probe window;
  window.after_destruction = [&] { window.log.push_back("ended"); };
  window.refuse_creation = true;
  CHECK_FALSE(window.CreateEx(0, RegisterWindowClass(), "", WS_POPUP, {}, nullptr));
  CHECK_FALSE(window.CreateEx(0, "no such class", "", WS_POPUP, {}, nullptr));
  CHECK(window.log.empty());
  window.refuse_creation = false;
  CreateTestWindow(window);
  window.DestroyWindow();
  CHECK(window.log == Log{"ended"});
}

TEST_CASE("a handler may end its own window") {
  auto window = std::make_unique<Probe>();
  CreateTestWindow(*window);
  const HWND handle = window->GetSafeHwnd();
  Log log;
  window->after_destruction = [&] {
    log.push_back("ended");
    window.reset();
  };

  SUBCASE("and the object stays until the handler has returned") {
    window->action = [&] {
      window->DestroyWindow();
      log.push_back(window->GetSafeHwnd() ? "attached" : "detached");
    };
    SendMessageA(handle, kAct, 0, 0);
    CHECK(log == Log{"detached", "ended"});
  }
  SUBCASE("by deleting the object, which is then left alone") {
    window->action = [&] { window.reset(); };
    SendMessageA(handle, kAct, 0, 0);
    CHECK(log.empty());
  }
  CHECK_FALSE(IsWindow(handle));
  CHECK(CWnd::FromHandle(handle) == nullptr);
}

WNDPROC inner_procedure = nullptr;

LRESULT CALLBACK OuterProcedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam) {
  return CallWindowProcA(inner_procedure, handle, id, wparam, lparam) + (id == kAsk ? 100 : 0);
}

TEST_CASE("detaching leaves a later subclass and the window's own procedure working") {
  const HWND handle = CreateWindowA("Edit", "text", WS_POPUP, 0, 0, 9, 9, 0, 0, 0, 0);
  {
    Probe window;
    REQUIRE(window.Attach(handle));
    CHECK_FALSE(Probe().Attach(handle));
    inner_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(OuterProcedure)));
    CHECK(SendMessageA(handle, kAsk, 1, 2) == 103);
  }
  CHECK(SendMessageA(handle, kAsk, 1, 2) == 100);
  CHECK(SendMessageA(handle, EM_LINELENGTH, 0, 0) == 4);

  Probe successor;
  REQUIRE(successor.Attach(handle));
  CHECK(SendMessageA(handle, kAsk, 1, 2) == 103);
  DestroyWindow(handle);
  CHECK(successor.GetSafeHwnd() == nullptr);
}

TEST_CASE("an exception from a handler is shown and goes no further") {
  Probe window;
  CreateTestWindow(window);
  window.action = [] { throw CException("the disk is on fire"); };
  const MessageBoxWatcher watcher;
  CHECK(SendMessageA(window.GetSafeHwnd(), kAct, 0, 0) == 0);
  CHECK(watcher.texts == Log{"the disk is on fire"});
}

TEST_CASE("a window is centred over its visible owner but kept on the screen") {
  CWnd owner;
  CWnd popup;
  CreateTestWindow(owner, WS_POPUP | WS_VISIBLE);
  REQUIRE(popup.CreateEx(0, "Static", "", WS_POPUP, {0, 0, 100, 50}, owner.GetSafeHwnd()));
  CenterWindow(popup.GetSafeHwnd());
  CHECK(Edges(WindowRectOf(popup.GetSafeHwnd())) == "250 225 350 275");
  MoveWindow(owner.GetSafeHwnd(), -300, 100, 400, 300, FALSE);
  CenterWindow(popup.GetSafeHwnd());
  CHECK(Edges(WindowRectOf(popup.GetSafeHwnd())) == "0 225 100 275");
}

TEST_CASE("a pop-up window's place is on the screen, wherever its owner is") {
  CWnd owner, popup;
  REQUIRE(owner.CreateEx(0, RegisterWindowClass(), "", WS_POPUP, {50, 60, 150, 160}, nullptr));
  REQUIRE(popup.CreateEx(0, RegisterWindowClass(), "", WS_POPUP, {10, 20, 30, 40},
                         owner.GetSafeHwnd()));
  CHECK(Edges(RectInParent(popup.GetSafeHwnd())) == "10 20 30 40");
}

}  // namespace
}  // namespace tolvex
