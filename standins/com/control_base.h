// What every stand-in control has: type information, a site, an extent and a source of events.
#pragma once

#include <olectl.h>

#include "standins/com/connection_point.h"
#include "standins/com/module.h"

namespace tolvex::standin {

template <typename... Others>
class ControlBase : public ComObject<IDispatch, IOleObject, IPersistPropertyBag,
                                     IConnectionPointContainer, IProvideClassInfo2, Others...> {
 public:
  ControlBase(REFCLSID class_id, REFIID members_id, REFIID events_id)
      : class_id_(class_id), members_id_(members_id), events_id_(events_id) {}
  ~ControlBase() override { events_->forgetContainer(); }

  // IDispatch, but for Invoke
  STDMETHODIMP GetTypeInfoCount(UINT* count) override { return ReturnValue(1, count); }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** result) override {
    return findType(members_id_, result);
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    ComPtr<ITypeInfo> type;
    if (FAILED(findType(members_id_, type.put()))) return E_UNEXPECTED;
    return type->GetIDsOfNames(names, count, ids);
  }

  // IOleObject, but for DoVerb, Close and GetMiscStatus
  STDMETHODIMP SetClientSite(IOleClientSite* site) override {
    site_ = ComPtr(site);
    return S_OK;
  }
  STDMETHODIMP GetClientSite(IOleClientSite** result) override {
    return ReturnValue(ComPtr(site_).detach(), result);
  }
  STDMETHODIMP SetExtent(DWORD, SIZEL* extent) override { return ReturnValue(*extent, &extent_); }
  STDMETHODIMP GetExtent(DWORD, SIZEL* extent) override { return ReturnValue(extent_, extent); }
  STDMETHODIMP GetUserClassID(CLSID* id) override { return ReturnValue(class_id_, id); }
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

  // IPersistPropertyBag, but for GetClassID, InitNew and Load
  STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return E_NOTIMPL; }

  // IConnectionPointContainer
  STDMETHODIMP FindConnectionPoint(REFIID id, IConnectionPoint** result) override {
    if (id == events_id_) return ReturnInterface(events_.get(), result);
    *result = nullptr;
    return CONNECT_E_NOCONNECTION;
  }
  STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }

  // IProvideClassInfo2
  STDMETHODIMP GetClassInfo(ITypeInfo** result) override { return findType(class_id_, result); }
  STDMETHODIMP GetGUID(DWORD kind, GUID* id) override {
    return kind == GUIDKIND_DEFAULT_SOURCE_DISP_IID ? ReturnValue(events_id_, id) : E_INVALIDARG;
  }

 protected:
  ConnectionPoint& events() const { return *events_.get(); }
  IOleClientSite* clientSite() const { return site_.get(); }

  void* FindInterface(REFIID id) override {
    if (id == IID_IProvideClassInfo) return static_cast<IProvideClassInfo*>(this);
    return ControlBase::ComObject::FindInterface(id == members_id_ ? IID_IDispatch : id);
  }

  HRESULT findType(REFGUID id, ITypeInfo** result) {
    return GuardComMethod([&] {
      if (!library_) library_ = LoadOwnTypeLibrary();
      return library_ ? library_->GetTypeInfoOfGuid(id, result) : TYPE_E_CANTLOADLIBRARY;
    });
  }

 private:
  CLSID class_id_;
  IID members_id_;
  IID events_id_;
  ComPtr<ConnectionPoint> events_ = MakeComObject<ConnectionPoint>(this, events_id_);
  ComPtr<ITypeLib> library_;
  ComPtr<IOleClientSite> site_;
  SIZEL extent_ = {5080, 5080};  // two inches, in hundredths of a millimetre
};

}  // namespace tolvex::standin
