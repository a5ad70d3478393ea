#include "framework/ole/control_site.h"

#include <olectl.h>

#include <utility>

#include "base/scope.h"
#include "framework/application.h"
#include "framework/ole/ambient_properties.h"
#include "framework/ole/control_container.h"
#include "framework/ole/control_factory.h"
#include "framework/ole/control_persistence.h"
#include "framework/ole/dispatch.h"
#include "framework/ole/himetric.h"
#include "framework/window.h"

namespace tolvex {
namespace {

// A control shows its window as it is activated, so one that is to be hidden does that out of
// sight.
constexpr int kOutOfSight = -32000;

class EventSink final : public InvokeOnlyObject<> {
 public:
  EventSink(REFIID events, std::weak_ptr<COleControlContainer> container, UINT control_id)
      : events_(events), container_(std::move(container)), control_id_(control_id) {}

  STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* arguments, VARIANT*, EXCEPINFO*,
                      UINT*) override {
    const std::shared_ptr<COleControlContainer> container = container_.lock();
    if (!container) return S_OK;
    DISPPARAMS none = {};
    return container->DeliverEvent(control_id_, event, arguments ? *arguments : none);
  }

 private:
  void* FindInterface(REFIID id) override {
    return As<IDispatch>(id == events_ ? IID_IDispatch : id);
  }

  IID events_;
  std::weak_ptr<COleControlContainer> container_;
  UINT control_id_;
};

void SetControlName(IUnknown* control, HWND window, const std::string& name) {
  const auto dispatch = ComQuery<IDispatch>(control);
  const Variant text{Bstr(name)};
  if (FAILED(PutDispatchProperty(dispatch.get(), DISPID_CAPTION, text)) &&
      FAILED(PutDispatchProperty(dispatch.get(), DISPID_TEXT, text)) && window) {
    SetWindowTextA(window, name.c_str());
  }
}

// Only what concerns the control's place among its siblings: the other styles are its own business.
void ApplyStyle(HWND window, DWORD style) {
  constexpr DWORD kNavigation = WS_TABSTOP | WS_GROUP;
  ModifyStyle(window, kNavigation, style & kNavigation);
  ModifyStyle(window, 0, style & (WS_BORDER | WS_CLIPSIBLINGS), SWP_FRAMECHANGED);
  if (style & WS_DISABLED) EnableWindow(window, FALSE);
}

}  // namespace

COleControlSite::COleControlSite(std::shared_ptr<COleControlContainer> container, HWND host,
                                 CWnd& window, UINT id)
    : container_(std::move(container)),
      host_(host),
      window_(&window),
      id_(id),
      client_site_(MakeComObject<ClientSite>(*this, host)) {}

HRESULT COleControlSite::CreateControlWithPropertyBag(const ControlOptions& options,
                                                      IPropertyBag* properties) {
  const HRESULT result = CreateOrLoadWithPropertyBag(options, properties);
  return FAILED(result) ? result : Activate(options);
}

HRESULT COleControlSite::CreateControlFromDll(const ControlOptions& options,
                                              const std::string& path, ComServerFiles& files,
                                              IPropertyBag* properties) {
  const HRESULT result = CreateOrLoadFromDll(options, path, files, properties);
  return FAILED(result) ? result : Activate(options);
}

HRESULT COleControlSite::CreateOrLoadWithPropertyBag(const ControlOptions& options,
                                                     IPropertyBag* properties) {
  const HRESULT result = CreateComObject(options.class_id, nullptr, IID_IOleObject,
                                         control_.putVoid(), options.license_key);
  return FAILED(result) ? result : Load(options, properties);
}

HRESULT COleControlSite::CreateOrLoadFromDll(const ControlOptions& options, const std::string& path,
                                             ComServerFiles& files, IPropertyBag* properties) {
  const HRESULT result =
      CreateComObjectFromDll(options.class_id, nullptr, path, files, IID_IOleObject,
                             control_.putVoid(), options.license_key);
  return FAILED(result) ? result : Load(options, properties);
}

HRESULT COleControlSite::Load(const ControlOptions& options, IPropertyBag* properties) {
  const ComPtr<IOleObject> control = control_;
  rect_ = options.rect;
  event_interface_ = FindDefaultEventInterface(control.get(), options.class_id);
  if (event_interface_) {
    event_sink_ = ComPtr<IDispatch>::adopt(new EventSink(*event_interface_, container_, id_));
  }

  bool has_site = QuickActivate();
  if (!has_site) {
    control->GetMiscStatus(DVASPECT_CONTENT, &misc_status_);
    has_site = misc_status_ & OLEMISC_SETCLIENTSITEFIRST;
    const HRESULT result = has_site ? control->SetClientSite(client_site_.get()) : S_OK;
    if (FAILED(result)) return result;
  }
  const HRESULT result = LoadControlState(control.get(), options, properties);
  if (!window_) return E_ABORT;
  return FAILED(result) || has_site ? result : control->SetClientSite(client_site_.get());
}

// Hands over the site, the sinks and the ambient properties in one call, if the control allows it.
bool COleControlSite::QuickActivate() {
  const auto control = ComQuery<IQuickActivate>(control_.get());
  if (!control) return false;
  const ComPtr<IFont> font = CreateAmbientFont(host_);
  QACONTAINER offer = DescribeAmbience(font.get());
  offer.pClientSite = client_site_.get();
  offer.pPropertyNotifySink = client_site_.get();
  offer.pUnkEventSink = event_sink_.get();
  offer.pOleControlSite = client_site_.get();
  QACONTROL answer = {.cbSize = sizeof answer};
  if (FAILED(control->QuickActivate(&offer, &answer))) return false;

  misc_status_ = answer.dwMiscStatus;
  if (event_interface_) events_.Adopt(control.get(), *event_interface_, answer.dwEventCookie);
  property_changes_.Adopt(control.get(), IID_IPropertyNotifySink, answer.dwPropNotifyCookie);
  return true;
}

// Those that quick activation has not connected.
void COleControlSite::ConnectSinks() {
  if (event_interface_ && !events_.IsConnected()) {
    events_.Connect(control_.get(), *event_interface_, event_sink_.get());
  }
  if (!property_changes_.IsConnected()) {
    property_changes_.Connect(control_.get(), IID_IPropertyNotifySink, client_site_->Identity());
  }
}

HRESULT COleControlSite::Activate(const ControlOptions& options) {
  const ComPtr<IOleObject> control = control_;
  if (!control) return E_ABORT;
  if (SIZE extent = {}; !options.use_own_size) {
    SetExtent(rect_);
  } else if (SUCCEEDED(control->GetExtent(DVASPECT_CONTENT, &extent))) {
    const SIZE size = HimetricToPixels(extent);
    rect_.right = rect_.left + size.cx;
    rect_.bottom = rect_.top + size.cy;
  }
  ConnectSinks();
  ReadControlInfo();

  const bool visible = (options.style & WS_VISIBLE) && !(misc_status_ & OLEMISC_INVISIBLEATRUNTIME);
  const HRESULT result = ActivateInPlace(visible);
  if (FAILED(result)) return result;
  if (window_) BindWindow(options);
  return window_ ? S_OK : E_ABORT;
}

HRESULT COleControlSite::ActivateInPlace(bool visible) {
  in_place_ = ComQuery<IOleInPlaceObject>(control_.get());
  if (!in_place_) return E_NOINTERFACE;
  const auto do_verb = [this, control = control_](LONG verb) {
    RECT rect = rect_;
    return control->DoVerb(verb, nullptr, client_site_.get(), 0, host_, &rect);
  };
  if (visible) return do_verb(OLEIVERB_INPLACEACTIVATE);

  const RECT wanted = rect_;
  OffsetRect(&rect_, kOutOfSight, kOutOfSight);
  HRESULT result = do_verb(OLEIVERB_INPLACEACTIVATE);
  if (SUCCEEDED(result)) result = do_verb(OLEIVERB_HIDE);
  if (SUCCEEDED(result)) Place(wanted);
  return result;
}

void COleControlSite::BindWindow(const ControlOptions& options) {
  const ComPtr<IOleInPlaceObject> control = in_place_;
  HWND handle = nullptr;
  // A control without a window of its own may answer with its host's, which is attached already.
  if (SUCCEEDED(control->GetWindow(&handle)) && window_->Attach(handle)) {
    control_window_ = handle;
    SetWindowLongA(handle, GWL_ID, id_);
    ApplyStyle(handle, options.style);
  }
  if (options.window_name) SetControlName(control.get(), control_window_, *options.window_name);
}

void COleControlSite::Close() {
  if (!window_) return;
  const std::shared_ptr<COleControlSite> keep_alive = shared_from_this();
  const WindowCall call(*window_);
  std::exchange(window_, nullptr)->site_ = nullptr;
  container_->Remove(*this);
  events_.Disconnect();
  property_changes_.Disconnect();

  const ComPtr<IOleObject> control = std::move(control_);
  if (const ComPtr<IOleInPlaceObject> in_place = std::move(in_place_)) {
    in_place->InPlaceDeactivate();
  }
  if (control) {
    control->Close(OLECLOSE_NOSAVE);
    control->SetClientSite(nullptr);
  }
  client_site_->Orphan();
  // Some controls keep their window for as long as anyone holds a reference to them.
  if (control_window_ && IsChild(host_, control_window_)) DestroyWindow(control_window_);
  if (call.window()) call.window()->Detach();
}

void COleControlSite::SetExtent(const RECT& rect) {
  SIZE extent = PixelsToHimetric({Width(rect), Height(rect)});
  if (const ComPtr<IOleObject> control = control_) control->SetExtent(DVASPECT_CONTENT, &extent);
}

void COleControlSite::Place(const RECT& rect) {
  const std::shared_ptr<COleControlSite> keep_alive = shared_from_this();
  const ScopedValue placing(is_placing_, true);
  rect_ = rect;
  if (const ComPtr<IOleInPlaceObject> control = in_place_) control->SetObjectRects(&rect, &rect);
}

void COleControlSite::FollowWindow() {
  const RECT rect = RectInParent(control_window_);
  if (is_placing_ || EqualRect(&rect, &rect_)) return;
  const ScopedValue placing(is_placing_, true);
  SetExtent(rect);
  Place(rect);
}

void COleControlSite::ReadControlInfo() {
  const auto control = ComQuery<IOleControl>(control_.get());
  control_info_ = {.cb = sizeof control_info_};
  if (control && FAILED(control->GetControlInfo(&control_info_))) control_info_ = {};
}

void COleControlSite::OnUIActivate() {
  is_ui_active_ = true;
  container_->UIDeactivateAllBut(*this);
}

void COleControlSite::UIDeactivate() {
  const ComPtr<IOleInPlaceObject> control = in_place_;
  if (std::exchange(is_ui_active_, false) && control) control->UIDeactivate();
}

bool COleControlSite::TranslateKey(MSG& message) {
  const auto control = ComQuery<IOleInPlaceActiveObject>(control_.get());
  return control && control->TranslateAccelerator(&message) == S_OK;
}

bool COleControlSite::TranslateMnemonic(MSG& message) {
  if (!control_info_.hAccel || !IsWindowVisible(control_window_) ||
      !IsAccelerator(control_info_.hAccel, control_info_.cAccel, &message, nullptr)) {
    return false;
  }
  const auto control = ComQuery<IOleControl>(control_.get());
  return control && SUCCEEDED(control->OnMnemonic(&message));
}

}  // namespace tolvex
