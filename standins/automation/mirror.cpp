/*
 * Provides a COM control that shows its caller what arrived through automation. Invoke answers
 * most members through run, which returns typed samples or a text describing the arguments; puts
 * go to setLevel, and kFail produces the different kinds of error. Load records what a property
 * bag delivered. ask and tally raise events with arguments by reference and then report what the
 * handlers left in them. Mirror and Tens objects share one count of live objects, through which a
 * forgotten reference shows.
 */
#include "standins/automation/mirror.h"

#include "standins/automation/variants.h"
#include "standins/com/control_base.h"

namespace tolvex::standin {
namespace {

constexpr IID kMembersId = {
    0x7A1C52F1, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};
constexpr IID kEventsId = {
    0x7A1C52F2, 0x3B64, 0x4D0E, {0x9F, 0x27, 0x5C, 0x81, 0xD6, 0xA4, 0xB9, 0x01}};

enum : DISPID {
  kLevel = 1,
  kLive,
  kLoaded,
  kSample,
  kFail,
  kAsk,
  kItems,
  kCount,
  kAnnounce,
  kTally
};
// Events are numbered apart from the members, so kQuestion and kLevel can both be 1.
enum : DISPID { kQuestion = 1, kCounted };
constexpr int kItemCount = 3;

// Read through kLive, where the Mirror that answers is itself included.
int live_objects = 0;

Variant One(VARTYPE integer_type) {
  Variant one(1);  // so the narrower integers that share its bytes hold 1 too
  one.vt = integer_type;
  return one;
}

struct Counted {
  Counted() { ++live_objects; }
  ~Counted() { --live_objects; }
};

// 10, 20, 30.
class Tens final : public ComObject<IEnumVARIANT>, Counted {
 public:
  STDMETHODIMP Next(ULONG, VARIANT* item, ULONG* fetched) override {
    // Gives one item a call. After the third, `item` is left untouched, `fetched` becomes 0 and
    // S_FALSE ends the loop. `fetched` may be null.
    const bool found = taken_ < kItemCount;
    if (found) *item = Variant(10 * ++taken_).detach();
    if (fetched) *fetched = found;
    return found ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override { return ReturnValue(0, &taken_); }
  STDMETHODIMP Skip(ULONG) override { return E_NOTIMPL; }
  STDMETHODIMP Clone(IEnumVARIANT**) override { return E_NOTIMPL; }

 private:
  int taken_ = 0;
};

// Runs only when the caller asks for the deferred details, and supplies the description alone.
HRESULT STDMETHODCALLTYPE FillInLater(EXCEPINFO* exception) {
  exception->bstrDescription = Bstr("filled in later").detach();
  return S_OK;
}

// 0 gives a bare error code, 1 an exception with its texts, and any other number an exception
// whose text comes later. The strings are detached, so the caller has to free them.
HRESULT Fail(long how, EXCEPINFO& exception) {
  if (how == 0) return E_ACCESSDENIED;
  // Also clears the remaining fields, so in the deferred case the texts are null until FillInLater
  // has run.
  exception = {.scode = E_FAIL};
  if (how == 1) {
    exception.bstrSource = Bstr("Mirror").detach();
    exception.bstrDescription = Bstr("it broke").detach();
    exception.bstrHelpFile = Bstr("mirror.hlp").detach();
  } else {
    exception.pfnDeferredFillIn = FillInLater;
  }
  return DISP_E_EXCEPTION;
}

class Mirror final : public ControlBase<IOleInPlaceObject>, Counted {
 public:
  Mirror() : ControlBase(kMirrorClassId, kMembersId, kEventsId) {}
  // The connection point was given a plain pointer to this object, and a client may hold on to it
  // for longer.
  ~Mirror() override { changes_->forgetContainer(); }

  STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD kind, DISPPARAMS* arguments,
                      VARIANT* result, EXCEPINFO* exception, UINT*) override {
    // A handler called on the way may release the last outside reference. This one keeps the
    // object alive until the call returns.
    const ComPtr<IUnknown> alive(Identity());
    // Expects one VT_I4 argument and a place for the exception, which Fail writes to directly.
    if (member == kFail) return Fail(arguments->rgvarg->lVal, *exception);
    return GuardComMethod([&] {
      if (kind == DISPATCH_PROPERTYPUT) return member == kLevel ? setLevel(*arguments) : E_FAIL;
      Variant answer = run(member, *arguments);
      // A caller that wants no value passes null, and the answer is then freed here.
      if (result) *result = answer.detach();
      return S_OK;
    });
  }

  STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** result) override {
    // Property changes have a connection point of their own; requests for others go to the base.
    if (id == IID_IPropertyNotifySink) return ReturnInterface(changes_.get(), result);
    return ControlBase::FindConnectionPoint(id, result);
  }

  STDMETHODIMP DoVerb(LONG, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
    return S_OK;
  }
  STDMETHODIMP Close(DWORD) override { return S_OK; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override { return ReturnValue(0, status); }
  STDMETHODIMP GetWindow(HWND*) override { return E_FAIL; }
  STDMETHODIMP SetObjectRects(const RECT*, const RECT*) override { return S_OK; }
  STDMETHODIMP InPlaceDeactivate() override { return S_OK; }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP GetClassID(CLSID* id) override { return GetUserClassID(id); }
  STDMETHODIMP InitNew() override { return S_OK; }

  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog*) override {
    constexpr std::pair<const wchar_t*, VARTYPE> kWanted[] = {
        {L"short", VT_I2},  {L"long", VT_I4},   {L"real", VT_R8},
        {L"flag", VT_BOOL}, {L"text", VT_BSTR}, {L"any", VT_EMPTY},
    };
    return GuardComMethod([&] {
      for (const auto& [name, type] : kWanted) {
        Variant value;
        // The type set beforehand tells the bag what to convert to, and VT_EMPTY takes the value
        // as it is. A property that cannot be read adds "none;", so the places in the text stay
        // fixed.
        value.vt = type;
        loaded_ += (SUCCEEDED(bag->Read(name, &value, nullptr)) ? Describe(value) : "none") + ";";
      }
      return S_OK;
    });
  }

 private:
  Variant run(DISPID member, const DISPPARAMS& arguments) {
    switch (member) {
      case kLevel:
        return Variant(level_);
      case kLive:
        return Variant(live_objects);
      case kLoaded:
        return Variant(Bstr(loaded_));
      case kSample:
        return MakeSample(Utf16ToAnsi(BstrUnits(arguments.rgvarg->bstrVal)));
      case kAsk:
        return Variant(Bstr(ask()));
      case kTally:
        return Variant(Bstr(tally()));
      case kItems:
        // Each read makes a new Mirror. The temporary pointer lets go at the end of the statement,
        // so the returned variant must hold a reference of its own.
        return HoldInterface(VT_DISPATCH, MakeMirror().get());
      case kCount:
        return Variant(kItemCount);
      case DISPID_NEWENUM:
        // A negative level gives an integer where an enumerator is expected, which a caller has to
        // notice by the variant's type.
        if (level_ < 0) return Variant(0x1234);
        return HoldInterface(VT_UNKNOWN, MakeComObject<Tens>().get());
      case kAnnounce:
        announce(arguments.rgvarg->lVal);
        return {};
      default:
        return Variant(Bstr(DescribeArguments(arguments)));
    }
  }

  HRESULT setLevel(const DISPPARAMS& arguments) {
    // A property put passes its value as a named argument. Only a 16-bit integer is accepted: 5 as
    // VT_I4 is a type mismatch.
    if (arguments.cNamedArgs != 1 || arguments.rgvarg->vt != VT_I2) return DISP_E_TYPEMISMATCH;
    for (const auto& sink : changes_->sinks<IPropertyNotifySink>()) {
      // S_FALSE is a sink's refusal. The put still reports success, so the caller learns of it
      // only by reading the level again.
      if (sink->OnRequestEdit(kLevel) == S_FALSE) return S_OK;
    }
    // Stored before the announcement, so a sink that reads the level from OnChanged gets the new
    // one.
    level_ = arguments.rgvarg->iVal;
    announce(kLevel);
    return S_OK;
  }

  void announce(DISPID member) {
    for (const auto& sink : changes_->sinks<IPropertyNotifySink>()) sink->OnChanged(member);
  }

  std::string ask() {
    Variant number(7), answer(Bstr("none")), cancel(false), any(1.5), real(0.0);
    const Variant arguments[] = {Variant(Bstr("why")),
                                 ReferTo(VT_I4, &number.lVal),
                                 ReferTo(VT_BSTR, &answer.bstrVal),
                                 ReferTo(VT_BOOL, &cancel.boolVal),
                                 ReferTo(VT_VARIANT, &any),
                                 ReferTo(VT_R8, &real.dblVal)};
    // The references point to the locals above, which are read once the handlers are done. Without
    // a handler they keep their first values, such as 7 and "none".
    events().raise(kQuestion, arguments);
    std::string text;
    for (const Variant* cell : {&number, &answer, &cancel, &any, &real}) {
      text += Describe(*cell) + ";";
    }
    return text;
  }

  // Integers of every width that a handler may set, each one 1 to begin with.
  std::string tally() {
    Variant cells[] = {One(VT_UI1), One(VT_UI2),  One(VT_UI4),
                       One(VT_INT), One(VT_UINT), One(VT_I1)};
    std::vector<Variant> arguments;
    // The members of a variant's union share one address, so &bVal serves for every width. The
    // cells are in a fixed array and do not move while `arguments` grows.
    for (Variant& cell : cells) arguments.push_back(ReferTo(cell.vt, &cell.bVal));
    events().raise(kCounted, arguments);
    std::string text;
    for (const Variant& cell : cells) text += Describe(cell) + ";";
    return text;
  }

  int level_ = 0;
  std::string loaded_;
  ComPtr<ConnectionPoint> changes_ = MakeComObject<ConnectionPoint>(this, IID_IPropertyNotifySink);
};

}  // namespace

ComPtr<IDispatch> MakeMirror() {
  // adopt takes over the reference that the new object starts with and adds none.
  return ComPtr<IDispatch>::adopt(new Mirror);
}

}  // namespace tolvex::standin
