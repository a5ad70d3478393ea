/*
 * Compares fall-backs for functions that older systems lack with the answers of the functions
 * themselves. Passing kNone takes the fall-back, and leaving the argument out uses what the
 * running system offers, so the same call can be made both ways. The last case has nothing to
 * compare and checks that a blocked menu loop comes to an end.
 */
#include "framework/later_functions.h"

#include <doctest/doctest.h>

#include "framework/handles.h"
#include "framework/window_functions.h"

namespace tolvex {
namespace {

// What Windows 95 and NT 4 have. Wine has every later function, so their answers are the reference.
constexpr LaterFunctions kNone = {};

struct DestroyWindowCloser {
  void operator()(HWND window) const { DestroyWindow(window); }
};
using TestWindow = std::unique_ptr<std::remove_pointer_t<HWND>, DestroyWindowCloser>;

// The last argument is a parent for a WS_CHILD window and an owner for the others.
TestWindow MakeWindow(DWORD style, HWND parent_or_owner) {
  return TestWindow(CreateWindowExA(0, "STATIC", "", style, 10, 20, 100, 50, parent_or_owner,
                                    nullptr, nullptr, nullptr));
}

TEST_CASE("the fall-backs find the parent and the root as the later functions do") {
  // Parents are declared before their children, so the children are destroyed first. The other way
  // round, a parent would take its children with it and leave their handles stale.
  const TestWindow top = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr);
  const TestWindow owned = MakeWindow(WS_POPUP, top.get());
  const TestWindow child = MakeWindow(WS_CHILD, top.get());
  const TestWindow grandchild = MakeWindow(WS_CHILD, child.get());
  const TestWindow owned_child = MakeWindow(WS_CHILD, owned.get());
  // These two stand for all five: a child window cannot be created without its parent.
  REQUIRE(grandchild);
  REQUIRE(owned_child);

  for (const HWND window : {top.get(), owned.get(), child.get(), grandchild.get(),
                            owned_child.get(), GetDesktopWindow(), HWND{}}) {
    CAPTURE(window);
    CHECK(ParentWindow(window, kNone) == ParentWindow(window));
    CHECK(RootWindow(window, kNone) == RootWindow(window));
  }
  CHECK(ParentWindow(owned.get(), kNone) == GetDesktopWindow());  // not its owner
  CHECK(RootWindow(grandchild.get(), kNone) == top.get());
}

TEST_CASE("without monitors the work area is the system's") {
  const TestWindow top = MakeWindow(WS_OVERLAPPEDWINDOW, nullptr);
  const RECT with = WorkAreaAround(top.get()), without = WorkAreaAround(top.get(), kNone);
  CHECK(EqualRect(&with, &without));
  const RECT desktop = DesktopWorkArea();
  CHECK(EqualRect(&without, &desktop));
}

void CALLBACK EndTheMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  // A timer repeats until it is killed, so it is stopped before the menu is ended.
  KillTimer(nullptr, timer);
  EndMenuLoop(kNone);
}

TEST_CASE("without EndMenu a menu loop still ends") {
  const TestWindow top = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr);
  const UniqueMenu menu(CreatePopupMenu());
  AppendMenuA(menu.get(), MF_STRING, 1, "Item");
  SetForegroundWindow(top.get());
  // Set before the menu opens, because TrackPopupMenu blocks; the menu's own loop dispatches the
  // timer.
  SetTimer(nullptr, 0, 100, EndTheMenu);
  // Returns only when the loop ends; nothing is chosen.
  CHECK(TrackPopupMenu(menu.get(), TPM_RETURNCMD, 30, 30, 0, top.get(), nullptr) == 0);
}

}  // namespace
}  // namespace tolvex
