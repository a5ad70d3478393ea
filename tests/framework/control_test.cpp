// The container, tried on a control that is not ours: the system's web browser.
#include <windows.h>

#include <exdisp.h>
#include <exdispid.h>
#include <olectl.h>

#include <functional>
#include <memory>

#include "framework/application.h"
#include "framework/ole/control_factory.h"
#include "framework/ole/dispatch.h"
#include "framework/ole/himetric.h"
#include "framework/registry.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

// Controls and drop targets need OLE, which the program holds for every case, and the files that
// controls come from stay loaded until after the last case.
const OleSession ole;
// Declared after ole and so destroyed before it: the files are let go while OLE is still running.
ComServerFiles server_files;

// The stand-in Flash control, a server that nothing else in this program loads.
constexpr CLSID kStandInClassId = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

constexpr UINT kBrowserId = 1113;
constexpr DISPID kWidthProperty = 208;
constexpr DISPID kFullScreenProperty = 407;

// The empty braces pass no arguments, as a plain property read needs none.
HRESULT GetDispatchProperty(IDispatch* object, DISPID member, Variant& result) {
  return InvokeDispatch(object, member, DISPATCH_PROPERTYGET, {}, &result);
}

// A parent window that logs the events of its controls. Events are matched by control id and event
// id, so a control created under another id than kBrowserId sends its events unheard.
class Host : public CWnd {
 public:
  Host() { CreateTestWindow(*this); }

  ControlOptions Browser(UINT id = kBrowserId) {
    // The rectangle holds edges, not a size: left 10, top 20, right 210 and bottom 120 make 200 by
    // 100 pixels.
    return {.class_id = CLSID_WebBrowser, .rect = {10, 20, 210, 120}, .parent = this, .id = id};
  }

  std::span<const EventEntry> GetEventSinkMap() const override {
    static constexpr EventEntry kEntries[] = {
        MapEvent<&Host::OnFullScreen>(kBrowserId, DISPID_ONFULLSCREEN),
        MapEvent<&Host::OnTexts>(0, 0),
    };
    return kEntries;
  }

  Log log;
  // Starts as an empty lambda rather than an empty function, since calling an empty std::function
  // throws.
  std::function<void()> after_event = [] {};

 private:
  void OnFullScreen(bool on) {
    log.push_back(on ? "on" : "off");
    // Comes last because the hook may destroy the control or the host's window while the event is
    // still being delivered.
    after_event();
  }
  // The two parameter types differ on purpose of the check: each argument has to be converted to
  // what its own parameter takes.
  void OnTexts(const std::string& first, std::string_view second) {
    log.push_back(first + "," + std::string(second));
  }
};

std::string BrowserLibrary() {
  const UniqueRegKey key = OpenRegistryKey(
      HKEY_CLASSES_ROOT, R"(CLSID\{8856F961-340A-11D0-A96B-00C04FD705A2}\InprocServer32)");
  // The empty name reads the key's default value, which for InprocServer32 is the path of the
  // server's file. A missing value makes value() throw and fails the case.
  return ReadRegistryString(key.get(), "").value();
}

ComPtr<IDispatch> DispatchOf(const CWnd& control) {
  return ComQuery<IDispatch>(control.GetControlUnknown());
}

bool IsShown(HWND child) {
  // Looks at the child's own style bit; IsWindowVisible would also ask whether its parents are
  // shown.
  return GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE;
}

void SetFullScreen(const CWnd& control, bool on) {
  // The control raises its full-screen event during this call, so a handler has already run when
  // it returns. The temporary pointer holds a reference until then, even if the handler ends the
  // control.
  CHECK(PutDispatchProperty(DispatchOf(control).get(), kFullScreenProperty, Variant(on)) == S_OK);
}

TEST_CASE("a control is activated in its rectangle, sends its events and is released") {
  Host host;
  CWnd browser;
  SUBCASE("by class id") {
    REQUIRE(browser.CreateControl(host.Browser()));
  }
  SUBCASE("from its file") {
    REQUIRE(browser.CreateControlFromDll(host.Browser(), BrowserLibrary(), server_files));
  }
  SUBCASE("with a property bag, by class id or from its file") {
    const auto bag = MakeComObject<EmptyBag>();
    REQUIRE(browser.CreateControlWithPropertyBag(host.Browser(), bag.get()));
    CWnd from_file;
    // The second control takes another id, so that GetDlgItem below still finds the first one
    // under kBrowserId.
    REQUIRE(from_file.CreateControlFromDll(host.Browser(kBrowserId + 2), BrowserLibrary(),
                                           server_files, bag.get()));
    CHECK(Edges(RectInParent(from_file.GetSafeHwnd())) == "10 20 210 120");
  }
  const HWND handle = browser.GetSafeHwnd();
  CHECK(GetDlgItem(host.GetSafeHwnd(), kBrowserId) == handle);
  CHECK(IsShown(handle));
  CHECK(Edges(RectInParent(handle)) == "10 20 210 120");

  CWnd other;
  // The host has no entry for this id. Of the three changes below only the two made to browser are
  // logged.
  REQUIRE(other.CreateControl(host.Browser(kBrowserId + 1)));
  SetFullScreen(browser, true);
  SetFullScreen(other, true);
  SetFullScreen(browser, false);
  CHECK(host.log == Log{"on", "off"});

  // detach hands over the reference, so the case must release it itself. It keeps the control's
  // object alive past DestroyWindow, which lets the next lines show that its events no longer
  // arrive. The final Release returning 0 shows that the container kept no reference of its own.
  IDispatch* const last_reference = DispatchOf(browser).detach();
  CHECK(browser.DestroyWindow());
  CHECK_FALSE(IsWindow(handle));
  CHECK(browser.GetControlUnknown() == nullptr);
  PutDispatchProperty(last_reference, kFullScreenProperty, Variant(true));
  CHECK(host.log.size() == 2);
  CHECK(last_reference->Release() == 0);
}

TEST_CASE("the system's media player can be hosted too") {
  Host host;
  ControlOptions options = host.Browser();
  REQUIRE(CLSIDFromProgID(L"WMPlayer.OCX", &options.class_id) == S_OK);
  CWnd player;
  CHECK(player.CreateControl(options));
}

TEST_CASE("a control that starts hidden is in its place all the same") {
  Host host;
  CWnd browser;
  ControlOptions options = host.Browser();
  // Leaves out WS_VISIBLE, which is what makes the control start hidden.
  options.style = WS_CHILD;
  REQUIRE(browser.CreateControl(options));
  CHECK_FALSE(IsShown(browser.GetSafeHwnd()));
  CHECK(Edges(RectInParent(browser.GetSafeHwnd())) == "10 20 210 120");
}

TEST_CASE("a control and its window keep each other's size") {
  Host host;
  CWnd browser;
  REQUIRE(browser.CreateControl(host.Browser()));
  // First the window leads: it becomes 96 by 48 pixels and the control must report the same.
  // GetExtent answers in hundredths of a millimetre, so at 96 dots per inch a height of 48 pixels
  // is 48 / 96 * 2540 = 1270, and is converted back before comparing.
  MoveWindow(browser.GetSafeHwnd(), 5, 5, 96, 48, FALSE);
  Variant width;
  REQUIRE(GetDispatchProperty(DispatchOf(browser).get(), kWidthProperty, width) == S_OK);
  CHECK(width.lVal == 96);
  SIZE extent = {};
  ComQuery<IOleObject>(browser.GetControlUnknown())->GetExtent(DVASPECT_CONTENT, &extent);
  CHECK(HimetricToPixels(extent).cy == 48);

  // Now the control leads. Its window keeps its corner at 5, 5 and its height, so the right edge
  // moves to 5 + 150 = 155 and the bottom stays at 5 + 48 = 53.
  CHECK(PutDispatchProperty(DispatchOf(browser).get(), kWidthProperty, Variant(150)) == S_OK);
  CHECK(Edges(RectInParent(browser.GetSafeHwnd())) == "5 5 155 53");
}

TEST_CASE("a control finds itself in a running program with a font") {
  Host host;
  CWnd browser;
  REQUIRE(browser.CreateControl(host.Browser()));
  ComPtr<IOleClientSite> site;
  ComQuery<IOleObject>(browser.GetControlUnknown())->GetClientSite(site.put());
  // Ambient properties are what a container tells its controls, and they are read through the
  // site's IDispatch.
  const auto ambience = ComQuery<IDispatch>(site.get());
  Variant value;
  REQUIRE(GetDispatchProperty(ambience.get(), DISPID_AMBIENT_USERMODE, value) == S_OK);
  CHECK(value.boolVal == VARIANT_TRUE);
  REQUIRE(GetDispatchProperty(ambience.get(), DISPID_AMBIENT_FONT, value) == S_OK);
  CHECK(ComQuery<IFont>(value.pdispVal));
  CHECK(GetDispatchProperty(ambience.get(), DISPID_AMBIENT_PALETTE, value) ==
        DISP_E_MEMBERNOTFOUND);

  // The pointer above keeps the site alive after its control has gone. A late call must then be
  // answered with an error instead of reaching for the control.
  browser.DestroyWindow();
  CHECK(ComQuery<IOleInPlaceSite>(site.get())->OnPosRectChange(&kTestRect) == E_UNEXPECTED);
}

TEST_CASE("an event's handler may end the control or its host") {
  Host host;
  // On the heap, so that the event's handler can delete the CWnd itself and not just its window.
  auto browser = std::make_unique<CWnd>();
  REQUIRE(browser->CreateControl(host.Browser()));
  const HWND handle = browser->GetSafeHwnd();
  SUBCASE("the control") {
    host.after_event = [&] { browser.reset(); };
  }
  SUBCASE("the host") {
    host.after_event = [&] { host.DestroyWindow(); };
  }
  SetFullScreen(*browser, true);
  CHECK_FALSE(IsWindow(handle));
  // The first subcase leaves no CWnd at all, the second leaves one without a control.
  CHECK((!browser || !browser->GetControlUnknown()));
}

TEST_CASE("event arguments arrive in their written order, converted") {
  Host host;
  const EventEntry& entry = host.GetEventSinkMap()[1];
  // DISPPARAMS holds arguments last first, so element 0 is the second parameter: 42 and "first"
  // arrive as "first,42".
  Variant last_first[] = {Variant(42), Variant(Bstr("first"))};
  DISPPARAMS arguments = {.rgvarg = last_first, .cArgs = 2};
  CHECK(entry.call(host, arguments) == S_OK);
  // A null converts to neither text type. This call and the one with a single argument are refused
  // before the handler runs, so the log keeps one entry.
  last_first[0].vt = VT_NULL;
  CHECK(entry.call(host, arguments) == DISP_E_TYPEMISMATCH);
  arguments.cArgs = 1;
  CHECK(entry.call(host, arguments) == DISP_E_BADPARAMCOUNT);
  CHECK(host.log == Log{"first,42"});
}

std::string StandInControlFile() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  // The + 1 keeps the backslash. Without any backslash rfind gives npos, npos + 1 wraps to 0, and
  // the bare file name is left.
  return folder.substr(0, folder.rfind('\\') + 1) + "flash_standin.ocx";
}

TEST_CASE("a file that objects came from stays loaded while its owner keeps it, and no longer") {
  const std::string path = StandInControlFile();
  const auto is_loaded = [&] { return GetModuleHandleA(path.c_str()) != nullptr; };
  // Each object is released at the end of its turn, so only the owner can keep the file loaded
  // afterwards. Two objects show that letting go once is enough for a file used twice.
  const auto make_two = [&](ComServerFiles& files) {
    for (int i = 0; i < 2; ++i) {
      ComPtr<IUnknown> object;
      REQUIRE(CreateComObjectFromDll(kStandInClassId, nullptr, path, files, IID_IUnknown,
                                     object.putVoid(), nullptr) == S_OK);
    }
  };
  REQUIRE_FALSE(is_loaded());
  {
    ComServerFiles files;
    make_two(files);
    CHECK(is_loaded());
  }
  CHECK_FALSE(is_loaded());

  ComServerFiles files;
  make_two(files);
  files.Release();
  CHECK_FALSE(is_loaded());
  make_two(files);
  // After LeaveLoaded the owner no longer unloads the file, so the case frees it by hand to leave
  // the process as it was found.
  files.LeaveLoaded();
  files.Release();
  CHECK(is_loaded());
  FreeLibrary(GetModuleHandleA(path.c_str()));
}

TEST_CASE("a failed creation says why and leaves nothing behind") {
  const auto create = [](REFCLSID class_id, const std::string& path) {
    ComPtr<IUnknown> object;
    return CreateComObjectFromDll(class_id, nullptr, path, server_files, IID_IUnknown,
                                  object.putVoid(), nullptr);
  };
  // Three stages fail in turn: the file cannot be loaded, a loaded file has no class factory entry
  // point, and a real server does not know the class.
  CHECK(create(CLSID_WebBrowser, "C:\\missing.ocx") == REGDB_E_CLASSNOTREG);
  CHECK(create(CLSID_WebBrowser, "kernel32.dll") == CO_E_ERRORINDLL);
  CHECK(create(CLSID_StdFont, BrowserLibrary()) == CLASS_E_CLASSNOTAVAILABLE);

  Host host;
  CWnd control;
  CHECK_FALSE(control.CreateControlFromDll(host.Browser(), "C:\\missing.ocx", server_files));
  CHECK_FALSE(control.CreateControl({.class_id = CLSID_StdFont, .parent = &host}));
  CHECK_FALSE(control.CreateControl({.class_id = CLSID_WebBrowser}));
  // No child window may remain from the failed attempts, and the same CWnd must still be able to
  // take a control.
  CHECK(GetWindow(host.GetSafeHwnd(), GW_CHILD) == nullptr);
  CHECK(control.CreateControl(host.Browser()));
}

}  // namespace
}  // namespace tolvex
