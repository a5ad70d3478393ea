/*
 * Puts the stored options into force on the frame window and the Flash control in it. Each Apply
 * function handles one group of options and measures the windows afresh, as no state is kept here.
 * Order matters between them: the styles come before the rectangle, because the border is part of
 * the window's size, and the rectangle comes before the shape, because the mask is scaled to the
 * control's client area. What the frame or the control must do itself is sent to it as a message.
 */
#include "projector/window/appliers.h"

#include "base/file.h"
#include "framework/application.h"
#include "framework/paths.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "projector/flash/flash_window.h"
#include "projector/resources/file_lists.h"
#include "projector/resources/movie_file.h"
#include "projector/window/geometry.h"

namespace tolvex {
namespace {

PixelSize ScreenSize() {
  const ClientDC screen;
  return {GetDeviceCaps(screen.get(), HORZRES), GetDeviceCaps(screen.get(), VERTRES)};
}

// The window size at which the client area is the movie's frame; without a movie, the present one.
PixelSize SizeAroundMovie(HWND frame, const std::string& movie_path,
                          const std::string& temp_folder) {
  const PixelSize window = SizeOf(WindowRectOf(frame));
  const PixelSize client = SizeOf(ClientRectOf(frame));
  const PixelSize movie =
      FileExists(movie_path) ? GetMovieFrameSize(movie_path, temp_folder) : PixelSize();
  if (movie.width <= 0 || movie.height <= 0) return window;
  // Window minus client is what border and caption take. If a window of 408 x 334 has a client
  // area of 400 x 300, a movie of 550 x 400 needs 558 x 434.
  return {movie.width + window.width - client.width, movie.height + window.height - client.height};
}

// From the movie's coordinates to those of the frame's window.
XFORM MaskTransform(HWND frame, CShockwaveFlash& control) {
  const PixelSize movie = control.GetMovieSize();
  Stage stage;
  if (movie.width > 0 && movie.height > 0) {
    // A control that does not tell its scale mode is treated as showing the whole movie.
    const long scale_mode = FlashGetScaleMode(control.GetDispatch()).value_or(kFlashShowAll);
    stage = PlaceStage(scale_mode, movie, SizeOf(ClientRectOf(control.GetSafeHwnd())));
  }
  // A window region is measured from the window's corner, not from the client area's. In client
  // coordinates that corner is negative, say (-4, -30), so subtracting it below moves the mask 4
  // right and 30 down. The stage is relative to the control, so this holds for a control at the
  // frame's client origin.
  const RECT window = WindowRectOf(frame);
  POINT corner{window.left, window.top};
  ScreenToClient(frame, &corner);
  return {.eM11 = static_cast<float>(stage.scale_x),
          .eM22 = static_cast<float>(stage.scale_y),
          .eDx = static_cast<float>(stage.left - corner.x),
          .eDy = static_cast<float>(stage.top - corner.y)};
}

// Whether the frame's styles are other than those that the appearance asks for.
bool StyleDiffers(HWND frame, const FrameStyle& style) {
  const auto differs = [&](int index, DWORD remove, DWORD add) {
    const DWORD now = GetWindowLongA(frame, index);
    // Compares the outcome, not the masks: WS_CAPTION is in `remove` and often in `add` too, and a
    // frame that has it already does not differ because of it.
    return ((now & ~remove) | add) != now;
  };
  return differs(GWL_STYLE, style.remove, style.add) ||
         differs(GWL_EXSTYLE, style.remove_extended, style.add_extended);
}

}  // namespace

// `remove` clears the style bits that an appearance decides, and `add` puts the chosen ones back,
// so the masks must be applied in that order. Bits in neither mask are left as the frame has them.
FrameStyle GetFrameStyleFromAppearance(const AppearanceOptions& appearance) {
  FrameStyle style{.remove = WS_POPUP | WS_OVERLAPPEDWINDOW,
                   .remove_extended =
                       WS_EX_APPWINDOW | WS_EX_CONTEXTHELP | WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT};
  const uint32_t border = appearance.border;
  const uint32_t icons = appearance.border_icons;
  if (border & kBorderNone) {
    style.add |= WS_POPUP;
    style.remove_extended |= WS_EX_CLIENTEDGE;
  } else {
    // The single border wins when both bits are set.
    if (border & kBorderSingle) {
      style.add |= WS_CAPTION;
    } else if (border & kBorderResizable) {
      style.add |= WS_CAPTION | WS_THICKFRAME;
    }
    if (border & kBorderSmallCaption) style.add_extended |= WS_EX_TOOLWINDOW;
    if (icons & kIconMaximize) style.add |= WS_MAXIMIZEBOX;
    if (icons & kIconHelp) style.add_extended |= WS_EX_CONTEXTHELP;
  }
  // These three hold for a frame without a border as well, unlike the maximize and help buttons
  // above.
  if (icons & kIconMinimize) style.add |= WS_MINIMIZEBOX;
  if (icons & kIconSystemMenu) style.add |= WS_SYSMENU;
  if (!(border & kBorderHideTaskbarButton)) style.add_extended |= WS_EX_APPWINDOW;
  return style;
}

void ApplyWindowStyle(HWND frame, const AppearanceOptions& appearance) {
  const FrameStyle style = GetFrameStyleFromAppearance(appearance);
  // A new border and taskbar button take effect while the frame is hidden. A frame that keeps its
  // styles stays on the screen, so that the other options are in force the moment they are set.
  if (StyleDiffers(frame, style)) {
    // Nothing in this function shows the frame again; ApplyWindowRect does that.
    ShowWindow(frame, SW_HIDE);
    // The new border must be in force when ApplyWindowRect measures it.
    ModifyStyle(frame, style.remove, style.add, SWP_FRAMECHANGED);
    ModifyStyleEx(frame, style.remove_extended, style.add_extended, SWP_FRAMECHANGED);
  }
  SetWindowTextA(frame, appearance.caption.c_str());
  SendMessageA(frame, WM_APPLY_SCALEMODE, 0, appearance.scale_mode);
}

void ApplyWindowRect(HWND frame, const SizeAndPositionOptions& options,
                     const std::string& movie_path, const std::string& temp_folder) {
  const RECT now = WindowRectOf(frame);
  const WindowBox box =
      PlaceWindow(options, ScreenSize(), SizeAroundMovie(frame, movie_path, temp_folder),
                  {{now.left, now.top}, SizeOf(now)});
  const bool maximized = options.size_mode == kSizeMaximized;
  // The move comes before the show, so that a hidden frame does not appear at its old place first.
  // Size modes above kSizePercentage keep the present rectangle.
  if (options.size_mode <= kSizePercentage) {
    MoveWindow(frame, box.origin.x, box.origin.y, box.size.width, box.size.height, !maximized);
  }
  ShowWindow(frame, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
}

void ApplyWindowShape(HWND frame, CShockwaveFlash& control, const AppearanceOptions& appearance,
                      const std::string& temp_folder) {
  if (appearance.shape != kShapeClip) {
    // A null region gives the window its full rectangle back. When a mask is wanted but cannot be
    // loaded, neither branch runs and the present shape stays.
    SetWindowRgn(frame, nullptr, TRUE);
  } else if (UniqueRegion region = LoadMaskRegion(
                 temp_folder + appearance.clip_shape + kMaskExtension, frame, control)) {
    SetWindowRgn(frame, region.release(), TRUE);  // the window owns it now
    UpdateWindow(frame);
  }
  SendMessageA(control.GetSafeHwnd(), WM_SET_TRANSPARENT, appearance.isTransparent(), 0);
}

UniqueRegion LoadMaskRegion(const std::string& path, HWND frame, CShockwaveFlash& control) {
  // `data` is a view into this buffer, so the buffer must live until the region is made.
  const Bytes file = ReadWholeFile(path).value_or(Bytes());
  const ByteSpan data = MaskRegionData(file);
  if (data.empty()) return nullptr;
  const XFORM transform = MaskTransform(frame, control);
  // The transform is applied while the region is built, so a later change of the window's size or
  // scale mode needs a new region. A failure gives null, which ApplyWindowShape treats like a
  // missing mask.
  return UniqueRegion(
      ExtCreateRegion(&transform, data.size(), reinterpret_cast<const RGNDATA*>(data.data())));
}

void ApplyTopmostAndMinimize(HWND frame, uint32_t behaviour_flags, bool show) {
  if (behaviour_flags & kBehaviourStartMinimized) ShowWindow(frame, SW_MINIMIZE);
  // HWND_NOTOPMOST is passed explicitly, so that switching the option off also takes effect on a
  // frame that was on top. The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
  SetWindowPos(frame, behaviour_flags & kBehaviourAlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0,
               0, 0, SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_NOREDRAW));
}

void ApplyMiscOptions(CWinApp& app, HWND frame, const MiscOptions& misc) {
  // Without the flag, the application keeps the help path that it has.
  if (misc.flags & kMiscHelpFile) app.SetHelpFilePath(misc.help_file);
  // The frame may be null, in which case only the application's part is done.
  if (frame) SendMessageA(frame, WM_APPLY_BGCOLOR, 0, misc.flags);
}

}  // namespace tolvex
