#include "standins/flash/members.h"

#include "base/format.h"
#include "base/scope.h"
#include "standins/flash/probe.h"
#include "standins/flash/text.h"

namespace tolvex::standin {
namespace {

constexpr long kFlashVersion = 0x70000;

// A call whose arguments have been given their declared types.
struct Call {
  Player& player;
  std::string member;  // "Zoom", "get Loop" or "put Loop"
  std::vector<Variant> arguments;

  long integer(size_t index) const { return arguments[index].lVal; }
  std::u16string text(size_t index) const {
    return std::u16string(BstrUnits(arguments[index].bstrVal));
  }
};

// Nothing stands for failure.
using Result = std::optional<Variant>;

Result Done() {
  return Variant();
}

Result Converted(const VARIANT& value, VARTYPE type) {
  Variant copy;
  // VariantCopy would make an empty text of a null one.
  if (type == VT_BSTR && value.vt == VT_BSTR && !value.bstrVal) return Variant(Bstr());
  if (FAILED(VariantChangeType(&copy, const_cast<VARIANT*>(&value), 0, type))) return std::nullopt;
  return copy;
}

Result PutProperty(Player& player, const std::string& name, const VARIANT& given) {
  Variant& property = player.properties.at(name);
  Result value = Converted(given, property.vt);
  if (!value) return std::nullopt;
  const bool changed = VarCmp(&property, &*value, 0, 0) != VARCMP_EQ;
  property = std::move(*value);

  if (name == "Movie") player.load(Utf16ToAnsi(BstrUnits(property.bstrVal)));
  if (changed && (name == "BackgroundColor" || name == "ScaleMode")) player.host().pictureChanged();
  return Done();
}

Result StopAt(Call& call, long frame) {
  call.player.setPlaying(false);
  call.player.goTo(frame);
  return Done();
}

Result CallFrame(Call& call, long frame) {
  call.player.callFrame(frame);
  return Done();
}

template <bool kPlaying>
Result SetPlaying(Call& call) {
  call.player.setPlaying(kPlaying);
  return Done();
}

Result Ignore(Call&) {
  return Done();
}

Result CurrentFrame(Call& call) {
  return Variant(call.player.currentFrame());
}

Result CurrentLabel(Call& call) {
  if (!call.player.movie()) return std::nullopt;
  const std::u16string& label = call.player.movie()->frames[call.player.currentFrame()].label;
  return Variant(label.empty() ? Bstr() : Bstr(label));
}

Result TotalFrames(Call& call) {
  if (!call.player.movie()) return std::nullopt;
  return Variant(call.player.movie()->header.frame_count);
}

Result LoadMovie(Call& call) {
  const std::string path = Utf16ToAnsi(call.text(1));
  KeepLayerCopy(call.integer(0), path);
  if (call.integer(0) == 0) call.player.load(path);
  return Done();
}

Result SetVariable(Call& call) {
  call.player.variables[call.text(0)] = call.text(1);
  call.player.host().pictureChanged();
  return Done();
}

Result GetVariable(Call& call) {
  const auto found = call.player.variables.find(call.text(0));
  if (found == call.player.variables.end()) return std::nullopt;
  return Variant(Bstr(found->second));
}

Result SetClipProperty(Call& call) {
  call.player.clip_properties[{call.text(0), call.integer(1)}] = std::move(call.arguments[2]);
  return Done();
}

template <VARTYPE kType>
Result GetClipProperty(Call& call) {
  const auto found = call.player.clip_properties.find({call.text(0), call.integer(1)});
  if (found == call.player.clip_properties.end()) return std::nullopt;
  return Converted(found->second, kType);
}

// Every member but the properties that Player::properties holds.
const std::map<std::string_view, Result (*)(Call&)> kMembers = {
    {"get TotalFrames", TotalFrames},
    {"get FrameNum", CurrentFrame},
    {"put FrameNum", [](Call& c) { return StopAt(c, c.integer(0)); }},
    {"SetZoomRect", Ignore},
    {"Zoom", Ignore},
    {"Pan", Ignore},
    {"Play", SetPlaying<true>},
    {"Stop", SetPlaying<false>},
    {"StopPlay", SetPlaying<false>},
    {"Back", [](Call& c) { return StopAt(c, c.player.currentFrame() - 1); }},
    {"Forward", [](Call& c) { return StopAt(c, c.player.currentFrame() + 1); }},
    {"Rewind", [](Call& c) { return StopAt(c, 0); }},
    {"GotoFrame", [](Call& c) { return StopAt(c, c.integer(0)); }},
    {"CurrentFrame", CurrentFrame},
    {"IsPlaying", [](Call& c) { return Result(c.player.isPlaying()); }},
    {"PercentLoaded", [](Call& c) { return Result(c.player.movie() ? 100 : 0); }},
    {"FrameLoaded", [](Call& c) { return Result(c.player.hasFrame(c.integer(0))); }},
    {"FlashVersion", [](Call&) { return Result(kFlashVersion); }},
    {"LoadMovie", LoadMovie},
    {"SetVariable", SetVariable},
    {"GetVariable", GetVariable},
    {"TGotoFrame", [](Call& c) { return StopAt(c, c.integer(1)); }},
    {"TGotoLabel", [](Call& c) { return StopAt(c, c.player.labelledFrame(c.text(1))); }},
    {"TCurrentFrame", CurrentFrame},
    {"TCurrentLabel", CurrentLabel},
    {"TPlay", SetPlaying<true>},
    {"TStopPlay", SetPlaying<false>},
    {"TCallFrame", [](Call& c) { return CallFrame(c, c.integer(1)); }},
    {"TCallLabel", [](Call& c) { return CallFrame(c, c.player.labelledFrame(c.text(1))); }},
    {"TSetProperty", SetClipProperty},
    {"TSetPropertyNum", SetClipProperty},
    {"TGetProperty", GetClipProperty<VT_BSTR>},
    {"TGetPropertyNum", GetClipProperty<VT_R8>},
};

FSCommand SplitCommand(const std::u16string& text) {
  const size_t blank = text.find(u' ');
  if (blank == text.npos) return {text, u""};
  return {text.substr(0, blank), text.substr(blank + 1)};
}

Result GetTestVariable(Player& player, std::u16string_view name) {
  const auto number = [](HWND window) {
    return Variant(Bstr(std::to_string(reinterpret_cast<INT_PTR>(window))));
  };
  if (name == u"$calls") return Variant(Bstr(FromUtf8(player.takeRecordedCalls())));
  if (name == u"$window") return number(player.host().handle());
  if (name == u"$parent") return number(GetParent(player.host().handle()));
  return std::nullopt;
}

Result SetTestVariable(Player& player, std::u16string_view name, const std::u16string& value) {
  if (name == u"$fscommand") {
    player.host().sendCommand(SplitCommand(value));
  } else if (name == u"$postFSCommand") {
    player.queueCommand(SplitCommand(value));
  } else if (name == u"$postMessage") {
    int id = 0, wparam = 0, lparam = 0;
    std::sscanf(ToUtf8(value).c_str(), "%i %i %i", &id, &wparam, &lparam);
    PostMessageA(player.host().handle(), id, wparam, lparam);
  } else if (name == u"$fail") {
    player.fails_calls = value == u"true";
  } else {
    return std::nullopt;
  }
  return Done();
}

// Nothing when the call is not about one of the variables that exist for tests.
Result UseTestVariable(Call& call) {
  if (call.member == "GetVariable") return GetTestVariable(call.player, call.text(0));
  if (call.member == "SetVariable") return SetTestVariable(call.player, call.text(0), call.text(1));
  return std::nullopt;
}

std::string Describe(const Variant& value) {
  if (value.vt == VT_BSTR) return '"' + ToUtf8(BstrUnits(value.bstrVal)) + '"';
  if (value.vt == VT_BOOL) return value.boolVal ? "true" : "false";
  return value.vt == VT_R8 ? Format("%g", value.dblVal) : std::to_string(value.lVal);
}

std::string Describe(const Call& call) {
  if (call.member.starts_with("get ")) return call.member;
  std::string list;
  for (const Variant& argument : call.arguments) {
    list += (list.empty() ? "" : ", ") + Describe(argument);
  }
  return call.member + '(' + list + ')';
}

Result Perform(Call& call) {
  if (Result result = UseTestVariable(call)) return result;
  call.player.record(Describe(call));
  if (call.player.fails_calls) return std::nullopt;
  if (kMembers.contains(call.member)) return kMembers.at(call.member)(call);

  const std::string name = call.member.substr(call.member.find(' ') + 1);
  if (!call.arguments.empty()) return PutProperty(call.player, name, call.arguments[0]);
  const Variant& property = call.player.properties.at(name);
  return Converted(property, property.vt);
}

HRESULT BindCall(ITypeInfo& type, const FUNCDESC& function, DISPPARAMS& parameters, Call& call) {
  const bool puts = function.invkind == INVOKE_PROPERTYPUT;
  if (parameters.cNamedArgs != puts) return DISP_E_PARAMNOTFOUND;
  if (parameters.cArgs != static_cast<UINT>(function.cParams)) return DISP_E_BADPARAMCOUNT;

  Bstr name;
  type.GetDocumentation(function.memid, name.put(), nullptr, nullptr, nullptr);
  call.member = (puts                                     ? "put "
                 : function.invkind == INVOKE_PROPERTYGET ? "get "
                                                          : "") +
                name.ansi();
  for (int i = 0; i < function.cParams; ++i) {
    const VARTYPE declared = function.lprgelemdescParam[i].tdesc.vt;
    const VARIANT& given = parameters.rgvarg[function.cParams - 1 - i];
    Result argument = Converted(given, declared == VT_INT ? VARTYPE{VT_I4} : declared);
    if (!argument) return DISP_E_TYPEMISMATCH;
    call.arguments.push_back(std::move(*argument));
  }
  return S_OK;
}

HRESULT BindCall(ITypeInfo& type, DISPID id, WORD kind, DISPPARAMS& parameters, Call& call) {
  FUNCDESC* function = nullptr;
  for (UINT index = 0; SUCCEEDED(type.GetFuncDesc(index, &function)); ++index) {
    const ScopeExit release([&] { type.ReleaseFuncDesc(function); });
    if (function->memid == id && (function->invkind & kind)) {
      return BindCall(type, *function, parameters, call);
    }
  }
  return DISP_E_MEMBERNOTFOUND;
}

}  // namespace

HRESULT InvokeMember(Player& player, ITypeInfo& type, DISPID id, WORD kind, DISPPARAMS& parameters,
                     VARIANT* result) {
  Call call{player};
  if (const HRESULT status = BindCall(type, id, kind, parameters, call); FAILED(status)) {
    return status;
  }
  Result value = Perform(call);
  if (!value) return E_FAIL;
  if (result) *result = value->detach();
  return S_OK;
}

void LoadProperties(Player& player, IPropertyBag& bag) {
  for (const auto& [name, property] : player.properties) {
    Variant given;
    given.vt = property.vt;  // a bag of texts must be told what to make of them
    if (FAILED(bag.Read(Bstr(name).get(), &given, nullptr))) continue;
    if (Result value = Converted(given, property.vt)) {
      Call call{player, "put " + name};
      call.arguments.push_back(std::move(*value));
      Perform(call);
    }
  }
}

}  // namespace tolvex::standin
