#include "framework/status_bar.h"

#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

std::string ShownText(const CStatusBar& bar, int pane) {
  char text[32] = {};
  SendMessageA(bar.GetSafeHwnd(), SB_GETTEXTA, pane, reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_CASE("a status bar") {
  CFrameWnd frame;
  CWnd view;
  CStatusBar bar;
  CreateTestWindow(frame);
  REQUIRE(view.CreateEx(0, "Static", "", WS_CHILD, {}, frame.GetSafeHwnd(), AFX_IDW_PANE_FIRST));
  REQUIRE(bar.Create(frame, WS_CHILD));
  REQUIRE(bar.SetPanes({{1, SBPS_STRETCH, 10, "Ready"}, {ID_INDICATOR_CAPS, 0, 40, "CAPS"}}));
  bar.SetMinHeight(20);
  frame.ShowControlBar(bar, true);

  SUBCASE("takes the bottom of its frame while it is shown") {
    MoveWindow(frame.GetSafeHwnd(), 0, 0, 500, 200, FALSE);
    const RECT strip = RectInParent(bar.GetSafeHwnd());
    CHECK(Edges(strip) == Format("0 %ld 500 200", strip.top));
    CHECK(Edges(RectInParent(view.GetSafeHwnd())) == Format("0 0 500 %ld", strip.top));
    CHECK(Height(bar.GetItemRect(0)) >= 20);
    frame.ShowControlBar(bar, false);
    CHECK(Edges(RectInParent(view.GetSafeHwnd())) == "0 0 500 200");
  }
  SUBCASE("stretches one pane to fill what the others leave") {
    const int stretched = Width(bar.GetItemRect(0));
    CHECK(bar.GetItemRect(1).right == Width(kTestRect));
    REQUIRE(bar.SetPaneInfo(1, 2, 0, 100));
    CHECK(Width(bar.GetItemRect(0)) == stretched - 60);
    CHECK(bar.GetItemRect(1).right == Width(kTestRect));
  }
  SUBCASE("shows a lock key's pane while the lock is on") {
    for (const BYTE locked : {0, 1, 0}) {
      BYTE keys[256] = {};
      keys[VK_CAPITAL] = locked;
      SetKeyboardState(keys);
      frame.OnIdleUpdate();
      CHECK(ShownText(bar, 1) == (locked ? "CAPS" : ""));
      CHECK(ShownText(bar, 0) == "Ready");
    }
  }
  SUBCASE("refuses panes that cannot be") {
    CHECK_FALSE(bar.SetPaneText(2, "beyond"));
    CHECK_FALSE(bar.SetPanes(std::vector<StatusPane>(300)));
    CHECK(bar.GetPanes().size() == 2);
  }
}

}  // namespace
}  // namespace tolvex
