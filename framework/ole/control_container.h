// The ActiveX controls of one window. CWnd makes one for the first of them, and closes it when the
// window is destroyed.
#pragma once

#include <windows.h>

#include <ocidl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ole/control_options.h"

namespace tolvex {

class COleControlSite;

class COleControlContainer : public std::enable_shared_from_this<COleControlContainer> {
 public:
  explicit COleControlContainer(CWnd& host) : host_(&host) {}

  // `window` comes to stand for the new control. A failure leaves no site behind.
  bool CreateControlWithPropertyBag(CWnd& window, const ControlOptions& options,
                                    IPropertyBag* properties);
  bool CreateControlFromDll(CWnd& window, const ControlOptions& options, const std::string& path,
                            ComServerFiles& files, IPropertyBag* properties);

  // Closes every control. The host is not used again.
  void Close();

  // True when the key is the mnemonic of one of the controls, which has then been told.
  bool TranslateMnemonic(MSG& message);

  // For the sites.
  HRESULT DeliverEvent(UINT control_id, DISPID event, DISPPARAMS& arguments);
  void UIDeactivateAllBut(const COleControlSite& active);
  void Remove(const COleControlSite& site);

 private:
  bool AddSite(CWnd& window, const ControlOptions& options,
               const std::function<HRESULT(COleControlSite&)>& create);

  // A copy, because whatever is asked of a control may add or remove others.
  std::vector<std::shared_ptr<COleControlSite>> Sites() const { return sites_; }

  CWnd* host_;
  std::vector<std::shared_ptr<COleControlSite>> sites_;
};

}  // namespace tolvex
