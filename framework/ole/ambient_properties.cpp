#include "framework/ole/ambient_properties.h"

#include <olectl.h>

#include <cstdlib>
#include <string>

#include "framework/handles.h"

namespace tolvex {
namespace {

constexpr long kAppearance3d = 1;

long TextColor() {
  return GetSysColor(COLOR_WINDOWTEXT);
}

long BackgroundColor() {
  return GetSysColor(COLOR_WINDOW);
}

HRESULT GetFontProperty(HWND host, Variant& value) {
  ComPtr<IDispatch> font = ComQuery<IDispatch>(CreateAmbientFont(host).get());
  if (!font) return E_FAIL;
  value.put()->vt = VT_DISPATCH;
  value.pdispVal = font.detach();
  return S_OK;
}

}  // namespace

HRESULT GetAmbientProperty(HWND host, DISPID property, Variant& value) {
  switch (property) {
    case DISPID_AMBIENT_USERMODE:
    case DISPID_AMBIENT_AUTOCLIP:
    case DISPID_AMBIENT_SUPPORTSMNEMONICS:
      value = Variant(true);
      return S_OK;
    case DISPID_AMBIENT_UIDEAD:
    case DISPID_AMBIENT_SHOWGRABHANDLES:
    case DISPID_AMBIENT_SHOWHATCHING:
    case DISPID_AMBIENT_MESSAGEREFLECT:
    case DISPID_AMBIENT_DISPLAYASDEFAULT:
      value = Variant(false);
      return S_OK;
    case DISPID_AMBIENT_FORECOLOR:
      value = Variant(TextColor());
      return S_OK;
    case DISPID_AMBIENT_BACKCOLOR:
      value = Variant(BackgroundColor());
      return S_OK;
    case DISPID_AMBIENT_APPEARANCE:
      value = Variant(kAppearance3d);
      return S_OK;
    case DISPID_AMBIENT_LOCALEID:
      value = Variant(static_cast<long>(GetThreadLocale()));
      return S_OK;
    case DISPID_AMBIENT_FONT:
      return GetFontProperty(host, value);
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

QACONTAINER DescribeAmbience(IFont* font) {
  return {
      .cbSize = sizeof(QACONTAINER),
      .dwAmbientFlags = QACONTAINER_USERMODE | QACONTAINER_AUTOCLIP | QACONTAINER_SUPPORTSMNEMONICS,
      .colorFore = static_cast<OLE_COLOR>(TextColor()),
      .colorBack = static_cast<OLE_COLOR>(BackgroundColor()),
      .pFont = font,
      .dwAppearance = kAppearance3d,
      .lcid = static_cast<LONG>(GetThreadLocale()),
  };
}

ComPtr<IFont> CreateAmbientFont(HWND host) {
  constexpr int kPointsPerInch = 72;
  constexpr int kCurrencyScale = 10000;
  const auto own_font = reinterpret_cast<HGDIOBJ>(SendMessageA(host, WM_GETFONT, 0, 0));
  LOGFONTA face = {};
  GetObjectA(own_font ? own_font : GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);

  const std::u16string name = AnsiToUtf16(face.lfFaceName);
  FONTDESC description = {.cbSizeofstruct = sizeof description,
                          .lpstrName = const_cast<wchar_t*>(AsWide(name)),
                          .sWeight = static_cast<SHORT>(face.lfWeight),
                          .sCharset = face.lfCharSet,
                          .fItalic = face.lfItalic,
                          .fUnderline = face.lfUnderline,
                          .fStrikethrough = face.lfStrikeOut};
  description.cySize.int64 = MulDiv(std::abs(face.lfHeight), kPointsPerInch * kCurrencyScale,
                                    GetDeviceCaps(ClientDC().get(), LOGPIXELSY));
  ComPtr<IFont> font;
  OleCreateFontIndirect(&description, IID_IFont, font.putVoid());
  return font;
}

}  // namespace tolvex
