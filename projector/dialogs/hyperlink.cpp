#include "projector/dialogs/hyperlink.h"

#include <shellapi.h>

#include <utility>

#include "framework/application.h"
#include "framework/gui_font.h"
#include "framework/message_map.h"
#include "framework/paint_dc.h"
#include "framework/window_functions.h"
#include "projector/res/dialog_ids.h"

namespace tolvex {
namespace {

constexpr int kLongestText = 256;
constexpr int kSpareWidth = 6;

constexpr unsigned kAtRest = 0;
constexpr unsigned kUnderMouse = 1;
constexpr unsigned kPressed = 2;

// Owned by its window, in the user data.
struct Hyperlink {
  COLORREF color = RGB(0, 0, 255);
  LOGFONTA font = DefaultGuiFont();
  std::string target;
  unsigned state = kAtRest;
};

Hyperlink* HyperlinkOf(HWND window) {
  return reinterpret_cast<Hyperlink*>(GetWindowLongPtrA(window, GWLP_USERDATA));
}

void ReplaceHyperlink(HWND window, std::unique_ptr<Hyperlink> link) {
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the window keeps it, as an integer
  delete reinterpret_cast<Hyperlink*>(
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link.release())));
}

void SetState(HWND window, Hyperlink& link, unsigned state) {
  if (std::exchange(link.state, state) != state) InvalidateRect(window, nullptr, FALSE);
}

int TextWidth(HWND window, const std::string& text, const LOGFONTA& face) {
  const ClientDC dc(window);
  const UniqueFont font(CreateFontIndirectA(&face));
  const ScopedSelection selection(dc.get(), font.get());
  RECT extent{};
  DrawTextA(dc.get(), text.c_str(), -1, &extent, kPlainLineFormat | DT_CALCRECT);
  return Width(extent);
}

void Paint(HWND window, const Hyperlink& link) {
  const PaintDC dc(window);
  RECT area = ClientRectOf(window);
  FillSolidRect(dc.get(), area, GetSysColor(COLOR_BTNFACE));

  LOGFONTA face = link.font;
  if (link.state & kUnderMouse) face.lfUnderline = TRUE;
  const UniqueFont font(CreateFontIndirectA(&face));
  const ScopedSelection selection(dc.get(), font.get());
  SetBkMode(dc.get(), TRANSPARENT);
  SetTextColor(dc.get(), link.state & kPressed ? GetSysColor(COLOR_HIGHLIGHT) : link.color);
  char text[kLongestText + 1];
  DrawTextA(dc.get(), text, GetWindowTextA(window, text, sizeof text), &area, kPlainLineFormat);
}

// The capture is how the link learns that the mouse has left it.
void FollowMouse(HWND window, Hyperlink& link, POINT point) {
  const RECT area = ClientRectOf(window);
  if (PtInRect(&area, point)) {
    SetState(window, link, link.state | kUnderMouse);
    if (GetCapture() != window) SetCapture(window);
  } else {
    SetState(window, link, kAtRest);
    if (GetCapture() == window) ReleaseCapture();
  }
}

void Open(HWND window, Hyperlink& link) {
  SetState(window, link, kAtRest);
  // A copy, since the shell handles messages while it waits and the window may go meanwhile.
  const std::string target = link.target;
  // Asked to open nothing, the shell shows the current folder.
  if (target.empty()) return;
  ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

LRESULT CALLBACK HyperlinkProcedure(HWND window, UINT id, WPARAM wparam, LPARAM lparam) try {
  Hyperlink* const link = HyperlinkOf(window);
  switch (id) {
    case WM_PAINT:
      Paint(window, link ? *link : Hyperlink());
      return 0;
    case WM_ERASEBKGND:
      return FALSE;
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(GetAppInstance(), MAKEINTRESOURCEA(IDC_LINK_HAND)));
      return FALSE;
    case WM_MOUSEMOVE:
      if (link) FollowMouse(window, *link, Message{id, wparam, lparam}.point());
      return 0;
    case WM_LBUTTONDOWN:
      if (link) SetState(window, *link, link->state | kPressed);
      return 0;
    case WM_LBUTTONUP:
      if (link) Open(window, *link);
      return 0;
    case WM_DESTROY:
      ReplaceHyperlink(window, nullptr);
      return 0;
    default:
      return DefWindowProcA(window, id, wparam, lparam);
  }
} catch (...) {
  ReportCurrentException();
  return 0;
}

}  // namespace

bool RegisterHyperlinkClass() {
  const WNDCLASSEXA window_class{.cbSize = sizeof window_class,
                                 .style = CS_HREDRAW | CS_VREDRAW,
                                 .lpfnWndProc = HyperlinkProcedure,
                                 .hInstance = GetAppInstance(),
                                 .lpszClassName = HYPERLINK_CLASS};
  return RegisterClassExA(&window_class) != 0;
}

void SetHyperlinkControl(HWND dialog, int id, const std::string& text, const std::string& target,
                         COLORREF color, const LOGFONTA& font) {
  const HWND window = GetDlgItem(dialog, id);
  if (!window) return;
  SetWindowTextA(window, text.c_str());
  ReplaceHyperlink(window, std::make_unique<Hyperlink>(Hyperlink{color, font, target}));
  SetWindowPos(window, nullptr, 0, 0, TextWidth(window, text, font) + kSpareWidth,
               Height(WindowRectOf(window)), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

}  // namespace tolvex
