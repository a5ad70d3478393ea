#include "objects/app/dialogs/font_object.h"

#include "engine/runtime/host_members.h"
#include "framework/color.h"
#include "framework/handles.h"

namespace tolvex {
namespace {

constexpr int kPointsPerInch = 72;

struct FontObject : HostInstance {
  FontObject() = default;
  FontObject(const LOGFONTA& log_font, int32_t rgb, int size)
      : font(log_font), color(rgb), points(size) {}

  LOGFONTA font = {.lfCharSet = DEFAULT_CHARSET};  // its height means nothing
  int32_t color = 0;                               // 0xRRGGBB
  int points = 0;
};

void SetFaceName(LOGFONTA& font, const std::string& name) {
  lstrcpynA(font.lfFaceName, name.c_str(), LF_FACESIZE);
}

ScriptValue Construct(HostCall& call) {
  return call.newInstance<FontObject>();
}

ScriptValue GetName(HostCall& call) {
  return call.string(call.self<FontObject>().font.lfFaceName);
}

void SetName(HostCall& call) {
  if (const auto name = call.ansi(0)) SetFaceName(call.self<FontObject>().font, *name);
}

template <auto kField>
ScriptValue GetNumber(HostCall& call) {
  return Integer(call.self<FontObject>().*kField);
}

template <auto kField>
void SetNumber(HostCall& call) {
  if (const auto number = call.int32(0)) call.self<FontObject>().*kField = *number;
}

template <auto kField>
ScriptValue GetEffect(HostCall& call) {
  return Boolean(call.self<FontObject>().font.*kField);
}

template <auto kField>
void SetEffect(HostCall& call) {
  call.self<FontObject>().font.*kField = call.toBoolean(0);
}

ScriptValue GetBold(HostCall& call) {
  return Boolean(call.self<FontObject>().font.lfWeight == FW_BOLD);
}

void SetBold(HostCall& call) {
  call.self<FontObject>().font.lfWeight = call.toBoolean(0) ? FW_BOLD : FW_NORMAL;
}

int CALLBACK CollectFullName(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM names) try {
  const BYTE* const name = reinterpret_cast<const ENUMLOGFONTEXA*>(font)->elfFullName;
  reinterpret_cast<std::vector<std::string>*>(names)->emplace_back(
      name, std::find(name, name + LF_FULLFACESIZE, 0));
  return TRUE;
} catch (const std::bad_alloc&) {
  return FALSE;
}

ScriptValue GetFonts(HostCall& call) {
  LOGFONTA wanted = {.lfCharSet = static_cast<BYTE>(call.integer(0).value_or(DEFAULT_CHARSET))};
  SetFaceName(wanted, call.ansi(1).value_or(""));
  std::vector<std::string> names;
  EnumFontFamiliesExA(ClientDC().get(), &wanted, CollectFullName, reinterpret_cast<LPARAM>(&names),
                      0);
  if (names.empty()) return Null();

  const ScriptValue fonts = NewArrayValue(call.ctx);
  for (const std::string& name : names) ArrayAppend(call.ctx, fonts, call.string(name));
  return fonts;
}

constexpr Member kMembers[] = {
    Property("bold", GetBold, SetBold),
    Property("color", GetNumber<&FontObject::color>, SetNumber<&FontObject::color>),
    StaticMethod("getFonts", GetFonts),
    Property("italic", GetEffect<&LOGFONTA::lfItalic>, SetEffect<&LOGFONTA::lfItalic>),
    Property("name", GetName, SetName),
    Property("size", GetNumber<&FontObject::points>, SetNumber<&FontObject::points>),
    Property("underline", GetEffect<&LOGFONTA::lfUnderline>, SetEffect<&LOGFONTA::lfUnderline>),
};
constexpr ClassDefinition kClass = {"FontObject", kMembers, Construct};

}  // namespace

void RegisterFontObjectScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

ScriptValue NewFontObject(EngineContext& ctx, const LOGFONTA& font, COLORREF color, int points) {
  return NewInstance<FontObject>(ctx, kClass, font, SwapRedAndBlue(color), points);
}

COLORREF FontObjectToLogFont(HDC dc, const ScriptValue& value, LOGFONTA& font) {
  const FontObject* const object = InstanceOf<FontObject>(value);
  if (!object) return CLR_INVALID;
  font = object->font;
  font.lfHeight = -MulDiv(object->points, GetDeviceCaps(dc, LOGPIXELSY), kPointsPerInch);
  return SwapRedAndBlue(object->color);
}

}  // namespace tolvex
