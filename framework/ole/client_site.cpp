#include "framework/ole/client_site.h"

#include "framework/later_functions.h"
#include "framework/ole/ambient_properties.h"
#include "framework/ole/control_site.h"
#include "framework/ole/himetric.h"
#include "framework/ole/in_place_frame.h"

namespace tolvex {
namespace {

template <typename Interface>
HRESULT ReturnNothing(Interface** result, HRESULT reason) {
  if (result) *result = nullptr;
  return reason;
}

}  // namespace

void* ClientSite::FindInterface(REFIID id) {
  const bool is_base = id == IID_IOleWindow || id == IID_IOleInPlaceSite;
  return InvokeOnlyObject::FindInterface(is_base ? IID_IOleInPlaceSiteEx : id);
}

STDMETHODIMP ClientSite::Invoke(DISPID property, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result,
                                EXCEPINFO*, UINT*) {
  if (!result) return E_POINTER;
  return GuardComMethod([&] {
    Variant value;
    const HRESULT outcome = GetAmbientProperty(host_, property, value);
    if (SUCCEEDED(outcome)) *result = value.detach();
    return outcome;
  });
}

STDMETHODIMP ClientSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
  return ReturnNothing(moniker, E_NOTIMPL);
}

// The controls of one window are strangers to each other.
STDMETHODIMP ClientSite::GetContainer(IOleContainer** container) {
  return ReturnNothing(container, E_NOINTERFACE);
}

STDMETHODIMP ClientSite::OnInPlaceActivateEx(BOOL* skip_redraw, DWORD) {
  if (skip_redraw) *skip_redraw = FALSE;
  return S_OK;
}

STDMETHODIMP ClientSite::OnUIActivate() {
  return GuardComMethod([&] {
    if (site_) site_->OnUIActivate();
    return S_OK;
  });
}

STDMETHODIMP ClientSite::OnUIDeactivate(BOOL) {
  if (site_) site_->is_ui_active_ = false;
  return S_OK;
}

STDMETHODIMP ClientSite::DeactivateAndUndo() {
  if (site_) site_->UIDeactivate();
  return S_OK;
}

STDMETHODIMP ClientSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document,
                                          RECT* position, RECT* clip, OLEINPLACEFRAMEINFO* info) {
  if (!frame || !document || !position || !clip || !info) return E_POINTER;
  *frame = nullptr;
  *document = nullptr;
  if (!site_) return E_UNEXPECTED;
  *position = *clip = site_->rect_;
  info->fMDIApp = FALSE;
  info->hwndFrame = RootWindow(host_);
  info->haccel = nullptr;
  info->cAccelEntries = 0;
  return GuardComMethod([&] {
    *frame = MakeComObject<InPlaceFrame>(info->hwndFrame).detach();
    return S_OK;
  });
}

STDMETHODIMP ClientSite::OnPosRectChange(const RECT* position) {
  if (!position) return E_POINTER;
  if (!site_) return E_UNEXPECTED;
  site_->Place(*position);
  return S_OK;
}

STDMETHODIMP ClientSite::OnControlInfoChanged() {
  if (site_) site_->ReadControlInfo();
  return S_OK;
}

STDMETHODIMP ClientSite::GetExtendedControl(IDispatch** control) {
  return ReturnNothing(control, E_NOTIMPL);
}

STDMETHODIMP ClientSite::TransformCoords(POINTL* himetric, POINTF* pixels, DWORD flags) {
  if (!himetric || !pixels) return E_POINTER;
  if (flags & XFORMCOORDS_HIMETRICTOCONTAINER) {
    const SIZE size = HimetricToPixels({himetric->x, himetric->y});
    *pixels = {static_cast<float>(size.cx), static_cast<float>(size.cy)};
  } else if (flags & XFORMCOORDS_CONTAINERTOHIMETRIC) {
    const SIZE size =
        PixelsToHimetric({static_cast<LONG>(pixels->x), static_cast<LONG>(pixels->y)});
    *himetric = {size.cx, size.cy};
  } else {
    return E_INVALIDARG;
  }
  return S_OK;
}

}  // namespace tolvex
