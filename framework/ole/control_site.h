// The place of one ActiveX control in its container: it makes the control, loads and activates it,
// keeps its rectangle in step with its window, and closes it.
//
// Any call into the control may raise an event whose handler closes the site. So each method works
// with a reference of its own to the control, and callers hold one to the site.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/com.h"
#include "framework/ole/client_site.h"
#include "framework/ole/connection.h"
#include "framework/ole/control_options.h"

namespace tolvex {

class COleControlContainer;

class COleControlSite : public std::enable_shared_from_this<COleControlSite> {
 public:
  COleControlSite(std::shared_ptr<COleControlContainer> container, HWND host, CWnd& window,
                  UINT id);

  // After a failure, all that is left to do is Close.
  HRESULT CreateControlWithPropertyBag(const ControlOptions& options, IPropertyBag* properties);
  HRESULT CreateControlFromDll(const ControlOptions& options, const std::string& path,
                               ComServerFiles& files, IPropertyBag* properties);

  // Ends the control and its window, and leaves the container and the window object.
  void Close();

  IUnknown* GetControl() const { return control_.get(); }

  // Tells the control where its window has been moved to.
  void FollowWindow();
  void UIDeactivate();

  // Each is true when the control took the key.
  bool TranslateKey(MSG& message);
  bool TranslateMnemonic(MSG& message);

 private:
  friend class ClientSite;

  HRESULT CreateOrLoadWithPropertyBag(const ControlOptions& options, IPropertyBag* properties);
  HRESULT CreateOrLoadFromDll(const ControlOptions& options, const std::string& path,
                              ComServerFiles& files, IPropertyBag* properties);
  HRESULT Load(const ControlOptions& options, IPropertyBag* properties);
  bool QuickActivate();
  void ConnectSinks();

  HRESULT Activate(const ControlOptions& options);
  HRESULT ActivateInPlace(bool visible);
  void BindWindow(const ControlOptions& options);
  void SetExtent(const RECT& rect);
  void Place(const RECT& rect);
  void ReadControlInfo();
  void OnUIActivate();

  std::shared_ptr<COleControlContainer> container_;
  HWND host_;
  CWnd* window_;  // null once the site is closed
  UINT id_;
  ComPtr<ClientSite> client_site_;

  ComPtr<IOleObject> control_;
  ComPtr<IOleInPlaceObject> in_place_;
  HWND control_window_ = nullptr;
  DWORD misc_status_ = 0;
  CONTROLINFO control_info_ = {};
  RECT rect_ = {};
  bool is_placing_ = false;
  bool is_ui_active_ = false;

  std::optional<IID> event_interface_;
  ComPtr<IDispatch> event_sink_;
  SinkConnection events_;
  SinkConnection property_changes_;
};

}  // namespace tolvex
