/*
 * Hosts the Flash control in a window and stands between the control and its messages. Creating
 * the control stores its IDispatch in flash_, which the menu commands, the movie calls and the
 * painting then use. Mouse and key messages pass through the input filter and reach the default
 * handling only if it agrees. While transparency is on, a paint first goes through
 * RenderTransparent; that can run scripts which close the window, so the state is checked again
 * after it. The renderer is made at the first such paint and dropped when transparency ends or
 * DestroyWindow is called.
 */
#include "projector/flash/flash_window.h"

#include "framework/application.h"
#include "framework/frame_window.h"
#include "framework/paint_dc.h"
#include "framework/pixel_rects.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"
#include "projector/accessors.h"
#include "projector/flash/player_menu.h"
#include "projector/flash/sprite.h"
#include "projector/flash/transparent_renderer.h"
#include "projector/projector_app.h"
#include "projector/resources/movie_file.h"
#include "projector/window/input_filter.h"

namespace tolvex {
namespace {

bool TranslateFrameAccelerator(HWND target, MSG& message) {
  const auto* frame = dynamic_cast<CFrameWnd*>(GetMainWnd());
  // The command goes to the target, here the control's window, although the table belongs to the
  // frame. OnCommand is what hands ID_FILE_OPEN on to the main window.
  return frame && frame->GetAccelTable() &&
         TranslateAcceleratorA(target, frame->GetAccelTable(), &message);
}

}  // namespace

bool CShockwaveFlash::CreateFlashControl(ControlOptions options) {
  options.class_id = kFlashClassId;
  if (!CreateControl(options)) return false;
  AttachFlashDispatch();
  return true;
}

bool CShockwaveFlash::CreateFlashControlFromFile(const std::string& path, ControlOptions options) {
  options.class_id = kFlashClassId;
  if (!CreateControlFromDll(options, path, ProjectorApp().ComServers())) return false;
  AttachFlashDispatch();
  return true;
}

void CShockwaveFlash::AttachFlashDispatch() {
  flash_ = ComQuery<IDispatch>(GetControlUnknown());
  // Takes over the transparency that the options ask for; later changes arrive as
  // WM_SET_TRANSPARENT.
  SetTransparent(Options().appearance.isTransparent());
}

void CShockwaveFlash::PutMovie(const std::string& path) {
  if (!FlashPutMovieAnsi(GetDispatch(), path)) return;
  // Stored before the hook runs, so whatever the hook starts sees the new movie's size. A path
  // that the control refuses leaves the previous size in place.
  movie_size_ = GetMovieFrameSize(path, ProjectorApp().TempFolder().path());
  ClassHooks().movie_loaded(ProjectorApp().ClassHost(), path);
}

std::string CShockwaveFlash::GetMovie() const {
  return Utf16ToAnsi(FlashGetMovie(GetDispatch()).value_or(u""));
}

void CShockwaveFlash::ReleaseFlashControl() {
  RevokeDropTarget();
  flash_.reset();
}

bool CShockwaveFlash::DestroyWindow() {
  // A paint in progress holds its own references to the control and the renderer, so these resets
  // do not destroy either under it.
  flash_.reset();
  renderer_.reset();
  FlashState().custom_cursor.reset();
  return CWnd::DestroyWindow();
}

bool CShockwaveFlash::PreTranslateMessage(MSG& message) {
  if (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) {
    // The frame's accelerators come before those of the script's menus, and the first table that
    // takes the key ends the search.
    if (TranslateFrameAccelerator(GetSafeHwnd(), message)) return true;
    EngineContext* const engine = CurrentScriptContext();
    if (engine && ClassHooks().translate_menu_accelerators(*engine, message)) return true;
  }
  return CWnd::PreTranslateMessage(message);
}

const MessageMap* CShockwaveFlash::GetMessageMap() const {
  // The release of a button is not filtered.
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&CShockwaveFlash::OnMouseMessage>(WM_MOUSEMOVE),
      MapMessage<&CShockwaveFlash::OnMouseMessage>(WM_LBUTTONDOWN),
      MapMessage<&CShockwaveFlash::OnMouseMessage>(WM_LBUTTONDBLCLK),
      MapMessage<&CShockwaveFlash::OnMouseMessage>(WM_RBUTTONDOWN),
      MapMessage<&CShockwaveFlash::OnMouseMessage>(WM_RBUTTONDBLCLK),
      MapMessage<&CShockwaveFlash::OnKeyMessage>(WM_KEYDOWN, WM_CHAR),
      MapMessage<&CShockwaveFlash::OnKeyMessage>(WM_SYSKEYDOWN, WM_SYSCHAR),
      MapMessage<&CShockwaveFlash::OnSetCursor>(WM_SETCURSOR),
      MapMessage<&CShockwaveFlash::OnInitMenuPopup>(WM_INITMENUPOPUP),
      MapMessage<&CShockwaveFlash::OnDestroy>(WM_DESTROY),
      MapMessage<&CShockwaveFlash::OnSize>(WM_SIZE),
      MapMessage<&CShockwaveFlash::OnPaint>(WM_PAINT),
      MapMessage<&CShockwaveFlash::OnSetTransparent>(WM_SET_TRANSPARENT),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

// The open command is posted, not sent, so the main window acts on it only after this handler has
// returned.
bool CShockwaveFlash::OnCommand(WPARAM wparam, LPARAM lparam) {
  // The control always has the focus, so this is the only way for the accelerator to the frame.
  if (LOWORD(wparam) == ID_FILE_OPEN) PostMessageA(GetMainWindowHandle(), WM_COMMAND, wparam, 0);
  return RunPlayerMenuCommand(GetDispatch(), LOWORD(wparam), zoom_level_) ||
         CWnd::OnCommand(wparam, lparam);
}

void CShockwaveFlash::SetTransparent(bool transparent) {
  if (std::exchange(transparent_, transparent) == transparent) return;
  InvalidateRect(GetSafeHwnd(), nullptr, FALSE);  // a movie that stands still asks for no paint
  if (!renderer_) return;
  // A window that stayed layered would show its last picture for good.
  renderer_.reset();
  // The main window may still be shrunk to the sprite, so it gets back the rectangle that the
  // renderer last measured.
  RestoreMainWindowRect(GetMainWindowHandle(), GetSafeHwnd());
}

LRESULT CShockwaveFlash::OnMouseMessage(const Message& message) {
  const HWND frame = GetMainWindowHandle();
  // Without a main window, mouse messages pass unfiltered.
  const bool passes =
      !frame || input_filter_.FilterMouseMessage(frame, GetSafeHwnd(), Options().interaction,
                                                 message.id, message.wparam, message.point());
  return passes ? Default(message) : 0;
}

LRESULT CShockwaveFlash::OnKeyMessage(const Message& message) {
  const bool passes =
      input_filter_.FilterKeyMessage(nullptr, Options().interaction, message.id, message.wparam);
  return passes ? Default(message) : 0;
}

LRESULT CShockwaveFlash::OnSetCursor(const Message& message) {
  if (!FlashState().custom_cursor) return Default(message);
  SetCursor(FlashState().custom_cursor.get());
  // TRUE ends the handling of the message, so nothing further replaces the cursor.
  return TRUE;
}

void CShockwaveFlash::OnInitMenuPopup(const Message& message) {
  // The default handling goes first, so the checks set below are the last word on the menu.
  Default(message);
  const auto popup = reinterpret_cast<HMENU>(message.wparam);
  const UINT index = LOWORD(message.lparam);
  // The index is the popup's position in its parent menu. The player menu is recognised either by
  // its place in the context menu or as the submenu at the same position of the main window's
  // system menu.
  if (index == kContextMenuIndex ||
      popup == GetSubMenu(GetSystemMenu(GetMainWindowHandle(), FALSE), index)) {
    UpdatePlayerMenu(GetDispatch(), popup, zoom_level_);
  }
}

LRESULT CShockwaveFlash::OnDestroy(const Message& message) {
  // This message also comes when the parent window is destroyed, which does not go through
  // DestroyWindow above.
  flash_.reset();
  return Default(message);
}

LRESULT CShockwaveFlash::OnSize(const Message& message) {
  // While the projector shrinks or restores the windows, measuring would save a passing size as
  // the main window's full one.
  if (renderer_ && !FlashState().window_adjust_in_progress) renderer_->Resize();
  return Default(message);
}

// Scripts can run at each step, and switch the transparency off or close the window.
void CShockwaveFlash::RenderTransparent() {
  const WindowCall call(*this);
  const HWND window = GetSafeHwnd();
  // A reference of its own, because a script may reset flash_ while the control is still being
  // called.
  const ComPtr<IDispatch> flash = flash_;
  const std::optional<TwipsRect> bounds = GetSpriteBoundsTwips(flash.get());
  if (!call.window() || !flash_ || !transparent_) return;
  const std::optional<PixelRect> sprite =
      bounds ? MovieRectToClient(flash.get(), window, movie_size_, *bounds) : std::nullopt;

  // Has to be read before OnPaint creates its PaintDC, which validates the window and leaves no
  // update rectangle. With none, the renderer draws the whole client area.
  std::optional<PixelRect> update;
  if (RECT rect; GetUpdateRect(window, &rect, FALSE)) update = ToPixelRect(rect);

  if (!renderer_) renderer_ = std::make_shared<TransparentRenderer>(GetMainWindowHandle(), window);
  // The temporary copy keeps the renderer alive until Render returns, even if a script resets
  // renderer_ meanwhile.
  std::shared_ptr(renderer_)->Render(flash.get(), update, sprite);
}

LRESULT CShockwaveFlash::OnPaint() {
  // The window is not validated here, so its paint stays due and comes again after the call into
  // the movie.
  if (FlashState().sprite_frame_call_active) return 0;

  const WindowCall call(*this);
  if (transparent_) RenderTransparent();
  if (!call.window() || !GetSafeHwnd()) return 0;

  const PaintDC dc(GetSafeHwnd());
  return Default({WM_PAINT, reinterpret_cast<WPARAM>(dc.get())});
}

}  // namespace tolvex
