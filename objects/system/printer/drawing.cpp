#include "objects/system/printer/drawing.h"

#include <algorithm>

#include "framework/pixel_rects.h"
#include "imaging/canvas.h"
#include "imaging/codecs/image_codec.h"
#include "imaging/image_class.h"
#include "objects/app/dialogs/font_object.h"
#include "objects/system/printer/print_box.h"
#include "objects/system/printer/printer_state.h"
#include "objects/system/results.h"

namespace tolvex::drawing {
namespace {

PrintDcState* PageOf(HostCall& call) {
  const PrinterData* const data = DataOf(call);
  return data ? data->page : nullptr;
}

// Null when there is no page, or the call has fewer arguments.
HDC PageDC(HostCall& call, int argument_count) {
  const PrintDcState* const page = PageOf(call);
  return page && call.count() >= argument_count ? page->dc() : nullptr;
}

// From the arguments x, y, width and height.
RECT BoxAt(HostCall& call, int first) {
  const auto at = [&](int index) { return call.toInt32(first + index); };
  return ToRect(PrintBox(at(0), at(1), at(2), at(3)));
}

DWORD IntegerField(HostCall& call, const ScriptValue& object, const char* name, DWORD otherwise) {
  const ScriptValue field = GetProperty(call.ctx, object.object, name);
  return field.isInteger() ? static_cast<DWORD>(field.integer) : otherwise;
}

UniqueBrush NewBrush(HostCall& call, const ScriptValue& object) {
  const LOGBRUSH brush = {.lbStyle = IntegerField(call, object, "style", BS_SOLID),
                          .lbColor = IntegerField(call, object, "color", kWhite),
                          .lbHatch = IntegerField(call, object, "hatch", HS_HORIZONTAL)};
  if (brush.lbStyle == BS_DIBPATTERNPT) return nullptr;  // GDI would take the hatch for an address
  return UniqueBrush(CreateBrushIndirect(&brush));
}

void Stretch(HDC dc, const ImageData& image, const RECT& box) {
  StretchDIBits(dc, box.left, box.top, Width(box), Height(box), 0, 0, image.width(), image.height(),
                image.bits.data(), AsBitmapInfo(image), DIB_RGB_COLORS, SRCCOPY);
}

void PrintImageFile(HDC dc, const std::string& path, const RECT& box) {
  const auto codec = CreateImageCodec(path);
  if (const auto image = codec ? codec->load(path) : std::nullopt) Stretch(dc, *image, box);
}

// For a shape that one call draws into a box.
ScriptValue DrawInBox(HostCall& call, decltype(Rectangle)& draw) {
  if (const HDC dc = PageDC(call, 4)) {
    const RECT box = BoxAt(call, 0);
    draw(dc, box.left, box.top, box.right, box.bottom);
  }
  return Undefined();
}

}  // namespace

void SetFont(HostCall& call) {
  PrintDcState* const page = PageOf(call);
  if (!page) return;
  LOGFONTA font{};
  const COLORREF color = FontObjectToLogFont(DataOf(call)->info.dc.get(), call.arg(0), font);
  if (color == CLR_INVALID) return;
  page->select(UniqueFont(CreateFontIndirectA(&font)));
  SetTextColor(page->dc(), color);
}

void SetBrush(HostCall& call) {
  PrintDcState* const page = PageOf(call);
  if (page && call.arg(0).isObject()) page->select(NewBrush(call, call.arg(0)));
}

void SetPen(HostCall& call) {
  PrintDcState* const page = PageOf(call);
  const ScriptValue object = call.arg(0);
  if (!page || !object.isObject()) return;
  const LOGPEN pen = {.lopnStyle = IntegerField(call, object, "style", PS_SOLID),
                      .lopnWidth = {static_cast<LONG>(IntegerField(call, object, "width", 1)), 0},
                      .lopnColor = IntegerField(call, object, "color", kWhite)};
  page->select(UniquePen(CreatePenIndirect(&pen)));
}

void SetBackgroundColor(HostCall& call) {
  if (const HDC dc = PageDC(call, 1); dc && call.int32(0)) SetBkColor(dc, *call.int32(0));
}

void SetForegroundColor(HostCall& call) {
  if (const HDC dc = PageDC(call, 1); dc && call.int32(0)) SetTextColor(dc, *call.int32(0));
}

void SetTransparent(HostCall& call) {
  if (const HDC dc = PageDC(call, 1)) SetBkMode(dc, call.toBoolean(0) ? TRANSPARENT : OPAQUE);
}

ScriptValue PrintText(HostCall& call) {
  if (const HDC dc = PageDC(call, 6)) {
    const std::string text = call.toAnsi(0);
    RECT box = BoxAt(call, 1);
    // DT_MODIFYSTRING would have the system write past the end of the text.
    DrawTextA(dc, text.c_str(), -1, &box, call.toInt32(5) & ~DT_MODIFYSTRING);
  }
  return Undefined();
}

ScriptValue MeasureTextHeight(HostCall& call) {
  const HDC dc = PageDC(call, 6);
  if (!dc) return Integer(0);
  const std::string text = call.toAnsi(0);
  RECT box = BoxAt(call, 1);
  const UINT lines = call.toBoolean(5) ? 0 : DT_SINGLELINE;
  return Integer(DrawTextA(dc, text.c_str(), -1, &box, DT_CALCRECT | lines));
}

ScriptValue MeasureText(HostCall& call) {
  const HDC dc = PageDC(call, 1);
  if (!dc) return Null();
  const std::string text = call.toAnsi(0);
  SIZE size{};
  GetTextExtentPointA(dc, text.c_str(), text.size(), &size);
  return IntegerRecord(call, {{"width", size.cx}, {"height", size.cy}});
}

ScriptValue PrintImage(HostCall& call) {
  if (const HDC dc = PageDC(call, 5)) {
    const RECT box = BoxAt(call, 1);  // first, since a conversion can change the image
    if (const auto path = call.ansi(0)) PrintImageFile(dc, *path, box);
    if (const ImageData* image = GetImageData(call.arg(0))) Stretch(dc, *image, box);
  }
  return Undefined();
}

ScriptValue MeasureImage(HostCall& call) {
  const PrinterData* const data = DataOf(call);
  const ImageData* const image = GetImageData(call.arg(0));
  if (!data || !data->info.dc || !image) return Undefined();
  const ClientDC screen;
  const auto scale = [&](int pixels, int resolution) {
    const auto [coarse, fine] = std::minmax(
        {GetDeviceCaps(screen.get(), resolution), GetDeviceCaps(data->info.dc.get(), resolution)});
    const float ratio = static_cast<float>(fine) / std::max(coarse, 1);
    const float scaled = pixels * ratio;
    return static_cast<int64_t>(scaled);
  };
  return IntegerRecord(call, {{"width", scale(image->width(), LOGPIXELSX)},
                              {"height", scale(image->height(), LOGPIXELSY)}});
}

ScriptValue DrawLine(HostCall& call) {
  if (const HDC dc = PageDC(call, 4)) {
    const POINT from = {call.toInt32(0), call.toInt32(1)}, to = {call.toInt32(2), call.toInt32(3)};
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
  }
  return Undefined();
}

ScriptValue DrawRectangle(HostCall& call) {
  return DrawInBox(call, Rectangle);
}

ScriptValue DrawEllipse(HostCall& call) {
  return DrawInBox(call, Ellipse);
}

ScriptValue DrawRoundRect(HostCall& call) {
  if (const HDC dc = PageDC(call, 6)) {
    const RECT box = BoxAt(call, 0);
    const SIZE corner = {call.toInt32(4), call.toInt32(5)};
    RoundRect(dc, box.left, box.top, box.right, box.bottom, corner.cx, corner.cy);
  }
  return Undefined();
}

ScriptValue Fill(HostCall& call) {
  const HDC dc = PageDC(call, 5);
  if (!dc) return Undefined();
  const RECT box = BoxAt(call, 0);
  if (!call.arg(4).isObject()) {
    SetBkColor(dc, call.toInt32(4));  // and so it stays, behind later text too
    ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &box, nullptr, 0, nullptr);
  } else if (const UniqueBrush brush = NewBrush(call, call.arg(4))) {
    FillRect(dc, &box, brush.get());
  }
  return Undefined();
}

}  // namespace tolvex::drawing
