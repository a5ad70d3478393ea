// What the web browser does not ask of a container: a licence, quick activation, a size of its own,
// keys and a mnemonic.
#include <windows.h>

#include <exdisp.h>
#include <exdispid.h>

#include "framework/application.h"
#include "framework/ole/com_object.h"
#include "framework/ole/himetric.h"
#include "tests/framework/test_windows.h"

namespace tolvex {
namespace {

// Controls and drop targets need OLE, which the program holds for every case.
const OleSession ole;

constexpr UINT kControlId = 5;

// Borrows its events and its type library from a web browser, and does not describe its class.
class QuickControl final : public ComObject<IOleObject, IOleInPlaceObject, IOleInPlaceActiveObject,
                                            IOleControl, IQuickActivate> {
 public:
  QuickControl(Log& log, IWebBrowser2* browser) : log_(log), browser_(browser) {}

 private:
  STDMETHODIMP QueryInterface(REFIID id, void** result) override {
    const bool borrowed = id == IID_IConnectionPointContainer || id == IID_IDispatch;
    return borrowed ? browser_->QueryInterface(id, result) : ComObject::QueryInterface(id, result);
  }
  HRESULT Note(const char* what) {
    log_.push_back(what);
    return S_OK;
  }

  STDMETHODIMP QuickActivate(QACONTAINER* offer, QACONTROL* answer) override {
    site_ = ComQuery<IOleInPlaceSite>(offer->pClientSite);
    ComPtr<IConnectionPoint> point;
    ComQuery<IConnectionPointContainer>(browser_.get())
        ->FindConnectionPoint(DIID_DWebBrowserEvents2, point.put());
    point->Advise(offer->pUnkEventSink, &answer->dwEventCookie);
    return Note(offer->dwAmbientFlags & QACONTAINER_USERMODE ? "quick" : "in a designer");
  }
  STDMETHODIMP DoVerb(LONG, MSG*, IOleClientSite*, LONG, HWND parent, const RECT* rect) override {
    window_ = CreateWindowA("Static", "", WS_CHILD | WS_VISIBLE, rect->left, rect->top,
                            Width(*rect), Height(*rect), parent, nullptr, nullptr, nullptr);
    return site_->OnUIActivate();
  }
  STDMETHODIMP GetWindow(HWND* window) override { return ReturnValue(window_, window); }
  STDMETHODIMP GetExtent(DWORD, SIZEL* size) override {
    return ReturnValue(PixelsToHimetric({30, 40}), size);
  }
  STDMETHODIMP GetControlInfo(CONTROLINFO* info) override {
    return ReturnValue({sizeof *info, mnemonics_.get(), 1}, info);
  }
  STDMETHODIMP TranslateAccelerator(MSG* key) override {
    return key->wParam == VK_TAB ? Note("tab") : S_FALSE;
  }
  STDMETHODIMP OnMnemonic(MSG*) override { return Note("mnemonic"); }
  STDMETHODIMP UIDeactivate() override { return Note("UI off"); }
  STDMETHODIMP InPlaceDeactivate() override { return Note("deactivated"); }
  STDMETHODIMP Close(DWORD) override { return Note("closed"); }
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    return Note(site ? "site" : "no site");
  }

  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnableModeless(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return E_NOTIMPL; }
  STDMETHODIMP FreezeEvents(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetClientSite(IOleClientSite**) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP GetContentExtent(SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserClassID(CLSID*) override { return E_NOTIMPL; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP IsUpToDate() override { return E_NOTIMPL; }
  STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return E_NOTIMPL; }
  STDMETHODIMP OnDocWindowActivate(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP OnFrameWindowActivate(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
  STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }
  STDMETHODIMP SetContentExtent(SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP SetExtent(DWORD, SIZEL*) override { return E_NOTIMPL; }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP SetObjectRects(LPCRECT, LPCRECT) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP Update() override { return E_NOTIMPL; }

  Log& log_;
  ComPtr<IWebBrowser2> browser_;
  ComPtr<IOleInPlaceSite> site_;
  HWND window_ = nullptr;
  ACCEL mnemonic_ = {FVIRTKEY, VK_F2};
  UniqueAccelerators mnemonics_{CreateAcceleratorTableA(&mnemonic_, 1)};
};

// Takes the browser's class id for as long as it lasts, and serves those who know the word.
class LicensedFactory final : public ComObject<IClassFactory2> {
 public:
  LicensedFactory(Log& log, IWebBrowser2* browser) : log_(log), browser_(browser) {}

 private:
  STDMETHODIMP CreateInstanceLic(IUnknown*, IUnknown*, REFIID id, BSTR key, void** out) override {
    if (BstrUnits(key) != u"sesame") return CLASS_E_NOTLICENSED;
    return MakeComObject<QuickControl>(log_, browser_)->Identity()->QueryInterface(id, out);
  }
  STDMETHODIMP CreateInstance(IUnknown*, REFIID, void**) override { return CLASS_E_NOTLICENSED; }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
  STDMETHODIMP GetLicInfo(LICINFO*) override { return E_NOTIMPL; }
  STDMETHODIMP RequestLicKey(DWORD, BSTR*) override { return E_NOTIMPL; }

  Log& log_;
  IWebBrowser2* browser_;
};

class QuickHost : public CWnd {
 public:
  QuickHost() {
    REQUIRE(ole.started());
    CreateTestWindow(*this, WS_POPUP);
    CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC, IID_IWebBrowser2, browser.putVoid());
    CoRegisterClassObject(CLSID_WebBrowser,
                          MakeComObject<LicensedFactory>(log, browser.get()).get(),
                          CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration_);
  }
  ~QuickHost() override { CoRevokeClassObject(registration_); }

  bool Create(CWnd& control, BSTR key) {
    return control.CreateControl({.class_id = CLSID_WebBrowser,
                                  .rect = {1, 2},
                                  .parent = this,
                                  .id = kControlId,
                                  .license_key = key,
                                  .use_own_size = true});
  }

  Log log;
  ComPtr<IWebBrowser2> browser;

 private:
  std::span<const EventEntry> GetEventSinkMap() const override {
    static constexpr EventEntry kEntries[] = {
        MapEvent<&QuickHost::OnEvent>(kControlId, DISPID_ONFULLSCREEN)};
    return kEntries;
  }
  void OnEvent() { log.push_back("event"); }

  DWORD registration_ = 0;
};

TEST_CASE_FIXTURE(QuickHost, "a licensed control is activated in one call, and connected once") {
  CWnd control;
  CHECK_FALSE(Create(control, nullptr));
  CHECK_FALSE(Create(control, Bstr("barley").get()));
  REQUIRE(Create(control, Bstr("sesame").get()));
  const HWND handle = control.GetSafeHwnd();
  CHECK(Edges(RectInParent(handle)) == "1 2 31 42");

  browser->put_FullScreen(VARIANT_TRUE);
  control.DestroyWindow();
  browser->put_FullScreen(VARIANT_FALSE);
  CHECK(log == Log{"quick", "event", "deactivated", "closed", "no site"});
  CHECK_FALSE(IsWindow(handle));
}

TEST_CASE_FIXTURE(QuickHost, "a control gets its own keys, and its mnemonic from anywhere") {
  CWinApp app;
  CWnd control;
  REQUIRE(Create(control, Bstr("sesame").get()));
  ShowWindow(GetSafeHwnd(), SW_SHOWNA);
  const auto is_taken = [&](const CWnd& window, WPARAM key) {
    MSG message = {.hwnd = window.GetSafeHwnd(), .message = WM_KEYDOWN, .wParam = key};
    return app.PreTranslateMessage(message);
  };
  CHECK(is_taken(control, VK_TAB));
  CHECK_FALSE(is_taken(control, VK_SPACE));
  CHECK_FALSE(is_taken(*this, VK_TAB));
  CHECK(is_taken(*this, VK_F2));

  CWnd second;
  REQUIRE(Create(second, Bstr("sesame").get()));
  CHECK(log == Log{"quick", "tab", "mnemonic", "quick", "UI off"});
}

}  // namespace
}  // namespace tolvex
