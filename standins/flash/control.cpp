#include "standins/flash/control.h"

#include <olectl.h>

#include "framework/window_functions.h"
#include "standins/com/control_base.h"
#include "standins/flash/control_window.h"
#include "standins/flash/members.h"
#include "standins/flash/picture.h"
#include "standins/flash/server.h"

namespace tolvex::standin {
namespace {

class Control final : public ControlBase<IOleInPlaceObject, IViewObjectEx, IPersistStreamInit> {
 public:
  Control() : ControlBase(kClassId, kMembersId, kEventsId) {}

  // IDispatch
  STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD kind, DISPPARAMS* parameters, VARIANT* result,
                      EXCEPINFO*, UINT*) override {
    const ComPtr<IUnknown> alive(Identity());
    ComPtr<ITypeInfo> type;
    if (FAILED(findType(kMembersId, type.put()))) return E_UNEXPECTED;
    return GuardComMethod(
        [&] { return InvokeMember(window_.player(), *type.get(), id, kind, *parameters, result); });
  }

  // IOleObject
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
    return ReturnValue(OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                           OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST,
                       status);
  }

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
    return ControlBase::GetExtent(aspect, extent);
  }
  STDMETHODIMP GetViewStatus(DWORD* status) override {
    return ReturnValue(VIEWSTATUS_OPAQUE, status);
  }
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
  STDMETHODIMP GetClassID(CLSID* id) override { return GetUserClassID(id); }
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
  STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }

 private:
  void* FindInterface(REFIID id) override {
    if (id == IID_IPersist) return static_cast<IPersistStreamInit*>(this);
    for (void* base : {As<IOleWindow>(id), As<IViewObject>(id), As<IViewObject2>(id)}) {
      if (base) return base;
    }
    return ControlBase::FindInterface(id);
  }

  HRESULT activate() {
    if (window_.handle()) return S_OK;
    const auto site = ComQuery<IOleInPlaceSite>(clientSite());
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

  ComPtr<IOleInPlaceSite> active_site_;
  ControlWindow window_{*Identity(), events()};
};

}  // namespace

ComPtr<IUnknown> MakeControl() {
  return ComPtr(MakeComObject<Control>()->Identity());
}

}  // namespace tolvex::standin
