#include "framework/ole/control_container.h"

#include "framework/application.h"
#include "framework/ole/control_site.h"
#include "framework/window.h"

namespace tolvex {

bool COleControlContainer::CreateControlWithPropertyBag(CWnd& window, const ControlOptions& options,
                                                        IPropertyBag* properties) {
  return AddSite(window, options, [&](COleControlSite& site) {
    return site.CreateControlWithPropertyBag(options, properties);
  });
}

bool COleControlContainer::CreateControlFromDll(CWnd& window, const ControlOptions& options,
                                                const std::string& path, ComServerFiles& files,
                                                IPropertyBag* properties) {
  return AddSite(window, options, [&](COleControlSite& site) {
    return site.CreateControlFromDll(options, path, files, properties);
  });
}

bool COleControlContainer::AddSite(CWnd& window, const ControlOptions& options,
                                   const std::function<HRESULT(COleControlSite&)>& create) {
  if (!host_) return false;
  const WindowCall call(window);
  const auto site = std::make_shared<COleControlSite>(shared_from_this(), host_->GetSafeHwnd(),
                                                      window, options.id);
  // Both know the site from the start, since the control's first events may destroy either.
  sites_.push_back(site);
  window.site_ = site;
  if (SUCCEEDED(create(*site))) return true;
  site->Close();
  if (call.window()) window.awaits_post_destroy_ = false;
  return false;
}

void COleControlContainer::Close() {
  host_ = nullptr;
  for (const auto& site : Sites()) site->Close();
}

bool COleControlContainer::TranslateMnemonic(MSG& message) {
  for (const auto& site : Sites()) {
    if (site->TranslateMnemonic(message)) return true;
  }
  return false;
}

HRESULT COleControlContainer::DeliverEvent(UINT control_id, DISPID event, DISPPARAMS& arguments) {
  if (!host_) return S_OK;
  CWnd& host = *host_;
  for (const EventEntry& entry : host.GetEventSinkMap()) {
    if (entry.control_id != control_id || entry.event != event) continue;
    const WindowCall call(host);
    try {
      return entry.call(host, arguments);
    } catch (...) {
      ReportCurrentException();
      return E_FAIL;
    }
  }
  return S_OK;
}

void COleControlContainer::UIDeactivateAllBut(const COleControlSite& active) {
  for (const auto& site : Sites()) {
    if (site.get() != &active) site->UIDeactivate();
  }
}

void COleControlContainer::Remove(const COleControlSite& site) {
  std::erase_if(sites_, [&](const auto& listed) { return listed.get() == &site; });
}

}  // namespace tolvex
