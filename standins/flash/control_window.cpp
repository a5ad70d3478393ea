#include "standins/flash/control_window.h"

#include "base/format.h"
#include "framework/window_functions.h"
#include "standins/flash/picture.h"
#include "standins/flash/probe.h"
#include "standins/flash/server.h"

namespace tolvex::standin {
namespace {

constexpr char kWindowClass[] = "FlashStandIn";
constexpr UINT kCommandsQueuedMessage = WM_USER + 1;
constexpr UINT_PTR kFrameTimer = 1;
constexpr UINT_PTR kProbeTimer = 2;
constexpr UINT kProbeMilliseconds = 25;

const std::map<UINT, const char*> kRecordedMessages = {
    {WM_COMMAND, "WM_COMMAND"},
    {WM_CHAR, "WM_CHAR"},
    {WM_KEYDOWN, "WM_KEYDOWN"},
    {WM_KEYUP, "WM_KEYUP"},
    {WM_SYSCHAR, "WM_SYSCHAR"},
    {WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},
    {WM_SYSKEYUP, "WM_SYSKEYUP"},
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
};

// The one window that sends a test's commands.
HWND probed_window = nullptr;

}  // namespace

bool ControlWindow::create(HWND parent) {
  const WNDCLASSA window_class{.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = procedure,
                               .hInstance = ModuleHandle(),
                               .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                               .lpszClassName = kWindowClass};
  RegisterClassA(&window_class);
  handle_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                            0, 0, parent, nullptr, ModuleHandle(), nullptr);
  if (!handle_) return false;
  SetWindowLongPtrA(handle_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  player_.record("create \"" + ModulePath() + '"');

  if (IsProbed() && !probed_window) {
    probed_window = handle_;
    SetTimer(handle_, kProbeTimer, kProbeMilliseconds, nullptr);
  }
  if (player_.movie()) {  // it came with the control's initial properties
    movieChanged();
    commandsQueued();
  }
  return true;
}

void ControlWindow::destroy() {
  if (const HWND window = handle_) {
    forgetWindow();
    DestroyWindow(window);
  }
}

void ControlWindow::forgetWindow() {
  player_.record("destroy");
  if (probed_window == handle_) probed_window = nullptr;
  SetWindowLongPtrA(std::exchange(handle_, nullptr), GWLP_USERDATA, 0);
}

void ControlWindow::commandsQueued() {
  if (handle_) PostMessageA(handle_, kCommandsQueuedMessage, 0, 0);
}

void ControlWindow::movieChanged() {
  if (!handle_) return;
  KillTimer(handle_, kFrameTimer);
  if (const auto& movie = player_.movie(); movie && movie->frames.size() > 1) {
    SetTimer(handle_, kFrameTimer, 1000 / std::max<int>(movie->header.rate, 1), nullptr);
  }
  pictureChanged();
}

void ControlWindow::pictureChanged() {
  if (handle_) InvalidateRect(handle_, nullptr, FALSE);
}

LRESULT CALLBACK ControlWindow::procedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam) {
  if (auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrA(handle, GWLP_USERDATA))) {
    const ComPtr<IUnknown> alive(&self->control_);
    const auto handle_it = [&] { return self->handleMessage(id, wparam) ? S_OK : S_FALSE; };
    if (GuardComMethod(handle_it) == S_OK) return 0;
  }
  return DefWindowProcA(handle, id, wparam, lparam);
}

bool ControlWindow::handleMessage(UINT id, WPARAM wparam) {
  if (kRecordedMessages.contains(id)) {
    player_.record(Format("%s %d", kRecordedMessages.at(id), LOWORD(wparam)));
  }
  switch (id) {
    case WM_PAINT:
      paint(reinterpret_cast<HDC>(wparam));
      return true;
    case WM_TIMER:
      if (wparam == kProbeTimer) sendProbeCommand();
      if (wparam == kFrameTimer) {
        player_.tick();
        pictureChanged();
      }
      return true;
    case kCommandsQueuedMessage:
      player_.sendQueuedCommands();
      return true;
    case WM_LBUTTONDOWN:
      SetFocus(handle_);
      return true;
    case WM_NCDESTROY:
      forgetWindow();
      return false;
    default:
      return false;
  }
}

// A host that has begun the painting itself hands over its device context.
void ControlWindow::paint(HDC given) {
  if (given) return DrawPicture(player_, given, ClientRectOf(handle_));
  PAINTSTRUCT painting;
  DrawPicture(player_, BeginPaint(handle_, &painting), ClientRectOf(handle_));
  EndPaint(handle_, &painting);
}

void ControlWindow::sendProbeCommand() {
  if (const std::optional<FSCommand> command = TakeProbeCommand()) sendCommand(*command);
}

void ControlWindow::sendCommand(const FSCommand& command) {
  constexpr DISPID kFSCommandEvent = 150;
  const Variant arguments[] = {Variant(Bstr(command.command)), Variant(Bstr(command.argument))};
  events_.raise(kFSCommandEvent, arguments);
}

}  // namespace tolvex::standin
