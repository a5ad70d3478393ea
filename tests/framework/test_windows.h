// What the framework's tests share.
#pragma once

#include <windows.h>

#include <doctest/doctest.h>

#include <string>
#include <vector>

#include "base/format.h"
#include "framework/ole/com_object.h"
#include "framework/window.h"

namespace tolvex {

// What happened, in order.
using Log = std::vector<std::string>;

constexpr RECT kTestRect = {100, 100, 500, 400};

inline void CreateTestWindow(CWnd& window, DWORD style = WS_POPUP) {
  REQUIRE(window.CreateEx(0, RegisterWindowClass(), "", style, kTestRect, nullptr));
}

// A property bag without properties.
class EmptyBag final : public ComObject<IPropertyBag> {
  STDMETHODIMP Read(LPCOLESTR, VARIANT*, IErrorLog*) override { return E_INVALIDARG; }
  STDMETHODIMP Write(LPCOLESTR, VARIANT*) override { return S_OK; }
};

inline std::string Edges(const RECT& rect) {
  return Format("%ld %ld %ld %ld", rect.left, rect.top, rect.right, rect.bottom);
}

// Answers each message box that opens while it lasts, and notes the box's text.
class MessageBoxWatcher {
 public:
  MessageBoxWatcher() : timer_(SetTimer(nullptr, 0, USER_TIMER_MINIMUM, Look)) { texts.clear(); }
  ~MessageBoxWatcher() { KillTimer(nullptr, timer_); }

  static inline Log texts;

 private:
  static void CALLBACK Look(HWND, UINT, UINT_PTR, DWORD) {
    const HWND box = FindWindowA("#32770", nullptr);
    if (!IsWindowVisible(box)) return;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      const bool is_label = SendMessageA(child, WM_GETDLGCODE, 0, 0) & DLGC_STATIC;
      if (is_label && !WindowTextOf(child).empty()) texts.push_back(WindowTextOf(child));
    }
    EndDialog(box, IDOK);
  }

  UINT_PTR timer_;
};

}  // namespace tolvex
