#include "framework/timer_window.h"

#include <doctest/doctest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace tolvex {
namespace {

// Delivers messages until `done` or a second has passed. False when the time ran out.
bool PumpUntil(const std::function<bool()>& done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > 1000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  return true;
}

struct Owner {
  static void OnTick(HWND window, UINT_PTR id, DWORD) {
    Owner& owner = *TimerWindow::OwnerOf<Owner>(window);
    owner.window = window;
    owner.ticks.push_back(id);
  }

  int count(UINT_PTR id) const { return static_cast<int>(std::ranges::count(ticks, id)); }

  std::vector<UINT_PTR> ticks;
  HWND window = nullptr;
  TimerWindow timers{this, OnTick};
};

// Ends itself at its first tick.
struct SelfEnding {
  static void OnTick(HWND window, UINT_PTR, DWORD) {
    SelfEnding* const owner = TimerWindow::OwnerOf<SelfEnding>(window);
    owner->seen.window = window;
    ++owner->seen.ticks;
    delete owner;
  }

  struct Seen {
    HWND window = nullptr;
    int ticks = 0;
  };
  Seen& seen;
  TimerWindow timers{this, OnTick};
};

TEST_CASE("each timer leads its procedure back to the owner, until it is stopped") {
  Owner owner;
  const UINT_PTR first = owner.timers.start(USER_TIMER_MINIMUM);
  const UINT_PTR second = owner.timers.start(USER_TIMER_MINIMUM);
  REQUIRE(first != 0);
  REQUIRE(second != 0);
  CHECK(first != second);
  REQUIRE(PumpUntil([&] { return owner.count(first) >= 2 && owner.count(second) >= 2; }));

  owner.timers.stop(first);
  const int before = owner.count(first);
  REQUIRE(PumpUntil([&] { return owner.count(second) >= 6; }));
  CHECK(owner.count(first) == before);
  CHECK(TimerWindow::OwnerOf<Owner>(owner.window) == &owner);
}

TEST_CASE("a tick that ends its owner is the last, and the window leads nowhere after it") {
  SelfEnding::Seen seen;
  auto* const owner = new SelfEnding{seen};
  if (!owner->timers.start(USER_TIMER_MINIMUM)) {
    delete owner;
    FAIL("no timer");
  }
  REQUIRE(PumpUntil([&] { return seen.ticks > 0; }));
  PumpUntil([] { return false; });  // a second more, in which no tick may come
  CHECK(seen.ticks == 1);
  CHECK(TimerWindow::OwnerOf<SelfEnding>(seen.window) == nullptr);
}

}  // namespace
}  // namespace tolvex
