/*
 * Works out where the movie's sprite is by reading four of the movie's variables, and turns that
 * rectangle into pixels of the control's window. If a script has named a frame label, that frame
 * is called first, so the variables are read after its commands have run.
 */
#include "projector/flash/sprite.h"

#include <cmath>
#include <cwchar>

#include "base/code_page.h"
#include "base/scope.h"
#include "framework/pixel_rects.h"
#include "objects/host/flash_calls.h"
#include "projector/flash/flash_window.h"
#include "projector/projector_app.h"

namespace tolvex {
namespace {

// The movie counts in pixels, of which only whole ones are taken.
double ReadTwips(IDispatch* flash, const std::string& variable) {
  const std::u16string text = FlashGetVariable(flash, AnsiToUtf16(variable)).value_or(u"");
  const std::wstring wide(text.begin(), text.end());
  // Text that is missing or not a number gives 0. The fraction is cut towards zero: "12.7" counts
  // as 12 pixels and "-3.9" as -3.
  return std::trunc(std::wcstod(wide.c_str(), nullptr)) * kTwipsPerPixel;
}

}  // namespace

std::optional<TwipsRect> GetSpriteBoundsTwips(IDispatch* flash) {
  // A copy, since the commands run by the label call below may change or clear the stored path.
  const std::optional<std::string> path = FlashState().sprite.bounds_path;
  if (!path) return std::nullopt;
  if (const std::optional<std::string>& label = FlashState().sprite.info_frame_label) {
    const ScopedValue calling(FlashState().sprite_frame_call_active, true);
    FlashTCallLabel(flash, u"_root", AnsiToUtf16(*label));
  }
  return TwipsRect{ReadTwips(flash, *path + ".xMin"), ReadTwips(flash, *path + ".yMin"),
                   ReadTwips(flash, *path + ".xMax"), ReadTwips(flash, *path + ".yMax")};
}

std::optional<PixelRect> MovieRectToClient(IDispatch* flash, HWND control, PixelSize movie,
                                           const TwipsRect& rect) {
  if (movie.width == 0 || movie.height == 0) return std::nullopt;
  const long scale_mode = FlashGetScaleMode(flash).value_or(kFlashShowAll);
  return PlaceOnStage(rect, movie, PlaceStage(scale_mode, movie, SizeOf(ClientRectOf(control))));
}

}  // namespace tolvex
