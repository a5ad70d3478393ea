#include "standins/flash/picture.h"

#include <algorithm>

#include "base/scope.h"
#include "framework/handles.h"
#include "objects/host/stage.h"

namespace tolvex::standin {
namespace {

// Colours are 0xRRGGBB, and lengths are in the movie's pixels.
constexpr long kWhite = 0xFFFFFF;
constexpr long kFigureColor = 0xE04020;
constexpr int kEdgeWidth = 8;
constexpr int kTextMargin = 8;
constexpr int kTextHeight = 18;

COLORREF ToColorRef(long color) {
  return RGB(color >> 16, color >> 8, color);
}

long Average(long a, long b) {
  return (a & b) + (((a ^ b) & 0xFEFEFE) >> 1);
}

long OwnBackground(const Player& player) {
  const long color = player.movie() ? player.movie()->header.background : kWhite;
  return color == SwfHeader::kNoBackground ? kWhite : color;
}

void Fill(HDC dc, const RECT& area, long color) {
  FillRect(dc, &area, UniqueBrush(CreateSolidBrush(ToColorRef(color))).get());
}

RECT ToWindow(const Stage& stage, const RECT& area) {
  const auto x = [&](long at) { return stage.left + TruncateToPixels(at * stage.scale_x); };
  const auto y = [&](long at) { return stage.top + TruncateToPixels(at * stage.scale_y); };
  return {x(area.left), y(area.top), x(area.right), y(area.bottom)};
}

void DrawFigure(HDC dc, const Stage& stage, PixelSize movie, long background) {
  RECT figure{movie.width / 4, movie.height / 4, movie.width * 3 / 4, movie.height * 3 / 4};
  Fill(dc, ToWindow(stage, figure), Average(kFigureColor, background));
  InflateRect(&figure, -kEdgeWidth, -kEdgeWidth);
  if (!IsRectEmpty(&figure)) Fill(dc, ToWindow(stage, figure), kFigureColor);
}

void DrawVariables(HDC dc, const Stage& stage, PixelSize movie, const Player& player) {
  std::u16string lines;
  for (const auto& [name, value] : player.variables) lines += name + u" = " + value + u'\n';
  if (lines.empty()) return;

  // The ink does not follow BackgroundColor: a host that renders over two colours to find the
  // opaque pixels must see the same text on both.
  const bool dark = GetGValue(ToColorRef(OwnBackground(player))) < 0x80;
  SetTextColor(dc, ToColorRef(dark ? 0xF0F0F0 : 0x202020));
  SetBkMode(dc, TRANSPARENT);
  const LOGFONTA description{.lfHeight = std::max(1, TruncateToPixels(kTextHeight * stage.scale_y)),
                             .lfFaceName = "Tahoma"};
  const UniqueFont font(CreateFontIndirectA(&description));
  const ScopedSelection selection(dc, font.get());
  RECT area = ToWindow(stage, {kTextMargin, kTextMargin, movie.width, movie.height});
  DrawTextW(dc, AsWide(lines), lines.size(), &area, DT_NOPREFIX);
}

}  // namespace

void DrawPicture(const Player& player, HDC dc, const RECT& bounds) {
  const ScopeExit restore([dc, saved = SaveDC(dc)] { RestoreDC(dc, saved); });
  IntersectClipRect(dc, bounds.left, bounds.top, bounds.right, bounds.bottom);

  long background = player.properties.at("BackgroundColor").lVal;
  if (background == SwfHeader::kNoBackground) background = OwnBackground(player);
  Fill(dc, bounds, background);

  if (!player.movie()) return;
  const PixelSize movie{player.movie()->header.width(), player.movie()->header.height()};
  if (movie.width <= 0 || movie.height <= 0) return;
  Stage stage = PlaceStage(player.properties.at("ScaleMode").lVal, movie,
                           {bounds.right - bounds.left, bounds.bottom - bounds.top});
  stage.left += bounds.left;
  stage.top += bounds.top;
  DrawFigure(dc, stage, movie, background);
  DrawVariables(dc, stage, movie, player);
}

}  // namespace tolvex::standin
