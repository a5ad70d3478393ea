#include "objects/host/stage.h"

#include <algorithm>
#include <cmath>

namespace tolvex {

Stage PlaceStage(long scale_mode, PixelSize movie, PixelSize window) {
  const double fit_x = static_cast<double>(window.width) / movie.width;
  const double fit_y = static_cast<double>(window.height) / movie.height;
  if (scale_mode == kFlashExactFit) return {0, 0, window.width, window.height, fit_x, fit_y};

  double scale = std::min(fit_x, fit_y);
  if (scale_mode == kFlashNoBorder) scale = std::max(fit_x, fit_y);
  if (scale_mode == kFlashNoScale) scale = 1;

  const int width = TruncateToPixels(movie.width * scale);
  const int height = TruncateToPixels(movie.height * scale);
  const auto centred = [](double outer, double inner) {
    return TruncateToPixels((outer - inner) / 2);
  };
  return {
      centred(window.width, width), centred(window.height, height), width, height, scale, scale};
}

PixelRect PlaceOnStage(const TwipsRect& rect, PixelSize movie, const Stage& stage) {
  const auto map = [](double twips, double movie_length, int stage_length, int stage_start) {
    return TruncateToPixels(std::trunc(twips * stage_length / (movie_length * kTwipsPerPixel)) +
                            stage_start);
  };
  const auto x = [&](double twips) { return map(twips, movie.width, stage.width, stage.left); };
  const auto y = [&](double twips) { return map(twips, movie.height, stage.height, stage.top); };
  return {x(rect.left), y(rect.top), x(rect.right), y(rect.bottom)};
}

}  // namespace tolvex
