#include "standins/flash/control.h"

#include <olectl.h>

#include "framework/window_functions.h"
#include "standins/flash/control_window.h"
#include "standins/flash/members.h"
#include "standins/flash/picture.h"
#include "standins/flash/server.h"

namespace tolvex::standin {
namespace {

constexpr SIZEL kInitialExtent = {5080, 5080};  // two inches, in hundredths of a millimetre

template <typename T>
HRESULT Answer(T* result, std::type_identity_t<T> value) {
  if (!result) return E_POINTER;
  *result = value;
  return S_OK;
}

class Control final
    : public ComObject<IDispatch, IOleObject, IOleInPlaceObject, IViewObjectEx, IPersistStreamInit,
                       IPersistPropertyBag, IConnectionPointContainer, IProvideClassInfo2> {
 public:
  ~Control() override { events_->forgetContainer(); }

  // IDispatch
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return Answer(count, 1); }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** result) override {
    return findType(kMembersId, result);
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    ComPtr<ITypeInfo> type;
    if (FAILED(findType(kMembersId, type.put()))) return E_UNEXPECTED;
    return type->GetIDsOfNames(names, count, ids);
  }
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO*, UINT*) override {
    const ComPtr<IUnknown> alive(Identity());
    ComPtr<ITypeInfo> type;
    if (FAILED(findType(kMembersId, type.put()))) return E_UNEXPECTED;
    return GuardComMethod(
        [&] { return InvokeMember(window_.player(), *type.get(), id, kind, *parameters, result); });
  }

  // IOleObject
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr(site);
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** result) override {
    return Answer(result, ComPtr(site_).detach());
  }
  STDMETHODIMP DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND, const RECT*) override {
    if (verb == OLEIVERB_HIDE) {
      ShowWindow(window_.handle(), SW_HIDE);
      return S_OK;
    }
    const HRESULT status = GuardComMethod([&] { return activate(); });
    if (SUCCEEDED(status)) ShowWindow(window_.handle(), SW_SHOWNA);
    return status;
  }
  STDMETHODIMP Close(DWORD) override { return InPlaceDeactivate(); }
  STDMETHODIMP GetMiscStatus(DWORD, DWORD* status) override {
    return Answer(status, OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                              OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST);
  }
  STDMETHODIMP SetExtent(DWORD, SIZEL* extent) override { return Answer(&extent_, *extent); }
  STDMETHODIMP GetExtent(DWORD, SIZEL* extent) override { return Answer(extent, extent_); }
  STDMETHODIMP GetUserClassID(CLSID* id) override { return GetClassID(id); }
  STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
  STDMETHODIMP Update() override { return S_OK; }
  STDMETHODIMP IsUpToDate() override { return S_OK; }
  STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override { return OLEOBJ_E_NOVERBS; }
  STDMETHODIMP GetUserType(DWORD, LPOLESTR*) override { return E_NOTIMPL; }
  STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
  STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override { return E_NOTIMPL; }
  STDMETHODIMP Advise(IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unadvise(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }
  STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

  // IOleInPlaceObject
  STDMETHODIMP GetWindow(HWND* result) override {
    *result = window_.handle();
    return *result ? S_OK : E_FAIL;
  }
  STDMETHODIMP SetObjectRects(const RECT* position, const RECT*) override {
    MoveWindow(window_.handle(), position->left, position->top, Width(*position), Height(*position),
               TRUE);
    return S_OK;
  }
  STDMETHODIMP InPlaceDeactivate() override {
    return GuardComMethod([&] {
      window_.destroy();
      if (const auto site = std::exchange(active_site_, nullptr)) site->OnInPlaceDeactivate();
      return S_OK;
    });
  }
  STDMETHODIMP UIDeactivate() override { return S_OK; }
  STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP ReactivateAndUndo() override { return INPLACE_E_NOTUNDOABLE; }

  // IViewObjectEx
  STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, const RECTL* bounds,
                    const RECTL*, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!bounds) return E_INVALIDARG;
    return GuardComMethod([&] {
      window_.player().record("Draw");
      DrawPicture(window_.player(), dc, {bounds->left, bounds->top, bounds->right, bounds->bottom});
      return S_OK;
    });
  }
  STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* extent) override {
    return GetExtent(aspect, extent);
  }
  STDMETHODIMP GetViewStatus(DWORD* status) override { return Answer(status, VIEWSTATUS_OPAQUE); }
  STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
  STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return E_NOTIMPL; }
  STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
  STDMETHODIMP GetRect(DWORD, RECTL*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryHitPoint(DWORD, const RECT*, POINT, LONG, DWORD*) override { return E_NOTIMPL; }
  STDMETHODIMP QueryHitRect(DWORD, const RECT*, const RECT*, LONG, DWORD*) override {
    return E_NOTIMPL;
  }
  STDMETHODIMP GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, SIZEL*) override {
    return E_NOTIMPL;
  }

  // IPersistStreamInit and IPersistPropertyBag: the control has no saved form.
  STDMETHODIMP GetClassID(CLSID* id) override { return Answer(id, kClassId); }
  STDMETHODIMP InitNew() override { return S_OK; }
  STDMETHODIMP IsDirty() override { return S_FALSE; }
  STDMETHODIMP Load(IPropertyBag* bag, IErrorLog*) override {
    return GuardComMethod([&] {
      LoadProperties(window_.player(), *bag);
      return S_OK;
    });
  }
  STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
  STDMETHODIMP Save(IStream*, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

  // IConnectionPointContainer
  STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** result) override {
    if (id == kEventsId) return ReturnInterface(events_.get(), result);
    *result = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }

  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** result) override { return findType(kClassId, result); }
  STDMETHODIMP GetGUID(DWORD kind, GUID* result) override {
    return kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID ? Answer(result, kEventsId) : E_INVALIDARG;
  }

 private:
  void* FindInterface(REFIID id) override {
    if (id == IID_IPersist) return static_cast<IPersistStreamInit*>(this);
    for (void* base : {As<IOleWindow>(id), As<IViewObject>(id), As<IViewObject2>(id),
                       As<IProvideClassInfo>(id)}) {
      if (base) return base;
    }
    return ComObject::FindInterface(id == kMembersId ? IID_IDispatch : id);
  }

  HRESULT findType(REFGUID id, ITypeInfo** result) {
    return GuardComMethod([&] {
      if (!library_) library_ = LoadOwnTypeLibrary();
      return library_ ? library_->GetTypeInfoOfGuid(id, result) : TYPE_E_CANTLOADLIBRARY;
    });
  }

  HRESULT activate() {
    if (window_.handle()) return S_OK;
    const auto site = ComQuery<IOleInPlaceSite>(site_.get());
    if (!site || site->CanInPlaceActivate() != S_OK) return E_FAIL;
    site->OnInPlaceActivate();
    active_site_ = site;

    HWND parent = nullptr;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position, clip;
    OLEINPLACEFRAMEINFO frame_info{sizeof frame_info};
    if (FAILED(site->GetWindow(&parent)) ||
        FAILED(
            site->GetWindowContext(frame.put(), document.put(), &position, &clip, &frame_info)) ||
        !window_.create(parent)) {
      return E_FAIL;
    }
    return SetObjectRects(&position, &clip);
  }

  ComPtr<EventSource> events_ = MakeComObject<EventSource>(this);
  ComPtr<ITypeLib> library_;
  ComPtr<IOleClientSite> site_;
  ComPtr<IOleInPlaceSite> active_site_;
  SIZEL extent_ = kInitialExtent;
  ControlWindow window_{*Identity(), *events_.get()};
};

}  // namespace

ComPtr<IUnknown> MakeControl() {
  return ComPtr(MakeComObject<Control>()->Identity());
}

}  // namespace tolvex::standin
