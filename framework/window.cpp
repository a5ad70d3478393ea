#include "framework/window.h"

#include <utility>

#include "framework/application.h"
#include "framework/ole/control_site.h"
#include "framework/ole/drop_target.h"

namespace tolvex {
namespace {

// kDefaultRect's edges differ by more than an int holds, and wrap to CW_USEDEFAULT.
int Span(LONG from, LONG to) {
  return static_cast<int>(static_cast<UINT>(to) - static_cast<UINT>(from));
}

}  // namespace

CWnd::CreationScope* CWnd::CreationScope::active_ = nullptr;

CWnd::CreationScope::CreationScope(CWnd& window) : awaiting_(&window) {
  if (active_) active_->Stop();
  active_ = this;
  hook_.reset(SetWindowsHookExA(WH_CBT, Hook, nullptr, GetCurrentThreadId()));
}

CWnd::CreationScope::~CreationScope() {
  Stop();
}

void CWnd::CreationScope::Stop() {
  awaiting_ = nullptr;
  hook_.reset();
  if (active_ == this) active_ = nullptr;
}

LRESULT CALLBACK CWnd::CreationScope::Hook(int code, WPARAM wparam, LPARAM lparam) {
  CreationScope* const scope = active_;
  const LRESULT result = CallNextHookEx(scope ? scope->hook_.get() : nullptr, code, wparam, lparam);
  const auto handle = reinterpret_cast<HWND>(wparam);
  CWnd* const window = scope ? scope->awaiting_ : nullptr;
  // The system may slip in the thread's input-method window.
  if (code != HCBT_CREATEWND || !window || (GetClassLongA(handle, GCL_STYLE) & CS_IME)) {
    return result;
  }
  scope->Stop();
  try {
    window->Attach(handle);
    return result;
  } catch (...) {
    return TRUE;  // refuses the window
  }
}

WindowCall::WindowCall(CWnd& window) : window_(window.self_) {
  ++window.calls_in_progress_;
}

WindowCall::~WindowCall() {
  CWnd* const window = *window_;
  if (!window || --window->calls_in_progress_ > 0) return;
  if (std::exchange(window->awaits_post_destroy_, false)) window->PostNcDestroy();
}

CWnd::CWnd() : self_(std::make_shared<CWnd*>(this)) {}

CWnd::~CWnd() {
  *self_ = nullptr;
  if (GetMainWnd() == this) GetApp()->SetMainWnd(nullptr);
  CloseHostedControls();
  const bool owned = owns_window_;
  const HWND handle = Detach();
  if (site_) site_->Close();
  if (handle && owned) ::DestroyWindow(handle);
}

const SubclassTable<CWnd> CWnd::kSubclassed(SubclassProcedure, "Tolvex.CWnd");

CWnd* CWnd::FromHandle(HWND handle) {
  return kSubclassed.OwnerOf(handle);
}

bool CWnd::CreateEx(DWORD ex_style, const std::string& class_name, const std::string& title,
                    DWORD style, const RECT& rect, HWND parent, UINT id) {
  CREATESTRUCTA request = {.hInstance = GetAppInstance(),
                           .hMenu = reinterpret_cast<HMENU>(UINT_PTR{id}),
                           .hwndParent = parent,
                           .cy = Span(rect.top, rect.bottom),
                           .cx = Span(rect.left, rect.right),
                           .y = rect.top,
                           .x = rect.left,
                           .style = static_cast<LONG>(style),
                           .lpszName = title.c_str(),
                           .lpszClass = class_name.c_str(),
                           .dwExStyle = ex_style};
  return PreCreateWindow(request) && CreateThrough([&] {
           return CreateWindowExA(request.dwExStyle, request.lpszClass, request.lpszName,
                                  request.style, request.x, request.y, request.cx, request.cy,
                                  request.hwndParent, request.hMenu, request.hInstance, nullptr);
         });
}

bool CWnd::CreateThrough(const std::function<HWND()>& create) {
  if (handle_) return false;
  const WindowCall call(*this);
  const CreationScope creation(*this);
  const HWND created = create();
  if (!call.window()) return false;
  if (!created) Detach();
  awaits_post_destroy_ = false;
  owns_window_ = handle_ != nullptr;
  return owns_window_;
}

bool CWnd::Attach(HWND handle) {
  if (handle_ || !IsWindow(handle) || FromHandle(handle)) return false;
  if (!kSubclassed.Attach(handle, *this)) return false;
  handle_ = handle;
  return true;
}

HWND CWnd::Detach() {
  RevokeDropTarget();
  const HWND handle = std::exchange(handle_, nullptr);
  owns_window_ = false;
  kSubclassed.Detach(handle);
  return handle;
}

bool CWnd::DestroyWindow() {
  if (!site_) return handle_ && ::DestroyWindow(handle_);
  site_->Close();
  return true;
}

void CWnd::RevokeDropTarget() {
  if (drop_target_) drop_target_->Revoke();
}

LRESULT CALLBACK CWnd::SubclassProcedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam) {
  CWnd* const window = FromHandle(handle);
  if (!window) {
    const WNDPROC previous = kSubclassed.PreviousOf(handle);
    if (id == WM_NCDESTROY) kSubclassed.Forget(handle);
    return CallWindowProcA(previous, handle, id, wparam, lparam);
  }

  // A handler may close the control while the control's own procedure is still running.
  const ComPtr<IUnknown> control(window->GetControlUnknown());
  const WindowCall call(*window);
  LRESULT result = 0;
  try {
    if (id == WM_DESTROY) call.window()->RevokeDropTarget();
    if (id == WM_WINDOWPOSCHANGED && control) std::shared_ptr(call.window()->site_)->FollowWindow();
    if (call.window()) result = call.window()->HandleMessage({id, wparam, lparam});
    if (id == WM_DESTROY && call.window()) call.window()->CloseHostedControls();
  } catch (...) {
    if (id == WM_PAINT) ValidateRect(handle, nullptr);  // or the box would bring the message back
    ReportCurrentException();
    result = id == WM_CREATE ? -1 : 0;
  }
  if (id == WM_NCDESTROY) {
    if (call.window() && call.window()->handle_ == handle) call.window()->OnWindowGone();
    kSubclassed.Forget(handle);
  }
  return result;
}

LRESULT CWnd::HandleMessage(const Message& message) {
  Message argument = message;
  if (const MessageEntry* entry = FindEntry(MessageEntry::Kind::kMessage, message.id)) {
    return entry->call(*this, &argument);
  }
  const std::shared_ptr<CWnd*> self = self_;
  LRESULT result = 0;
  if (message.id == WM_COMMAND && OnCommand(message.wparam, message.lparam)) return TRUE;
  if (message.id == WM_NOTIFY && message.lparam && OnNotify(message.data<NMHDR>(), result)) {
    return result;
  }
  return *self ? Default(message) : 0;
}

void CWnd::OnWindowGone() {
  Detach();
  awaits_post_destroy_ = true;
  if (GetMainWnd() == this) {
    GetApp()->SetMainWnd(nullptr);
    PostQuitMessage(0);
  }
}

LRESULT CWnd::Default(const Message& message) {
  if (!handle_) return 0;
  return CallWindowProcA(kSubclassed.PreviousOf(handle_), handle_, message.id, message.wparam,
                         message.lparam);
}

const MessageMap* CWnd::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CWnd::OnDrawItem>(WM_DRAWITEM),
  };
  static const MessageMap map{kEntries};
  return &map;
}

bool CWnd::OnCommand(WPARAM wparam, LPARAM lparam) {
  // Without a control, the high word only tells an accelerator from a menu.
  return RouteCommand(LOWORD(wparam), lparam ? HIWORD(wparam) : BN_CLICKED);
}

LRESULT CWnd::OnDrawItem(const Message& message) {
  const auto& item = message.data<DRAWITEMSTRUCT>();
  CWnd* const control = item.CtlType == ODT_MENU ? nullptr : FromHandle(item.hwndItem);
  if (!control) return Default(message);
  control->DrawItem(item);
  return TRUE;
}

}  // namespace tolvex
