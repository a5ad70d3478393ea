// The part of CWnd that hosts ActiveX controls or stands for one.
#include "framework/ole/control_container.h"
#include "framework/ole/control_site.h"
#include "framework/window.h"

namespace tolvex {
namespace {

// The innermost control around a window. Controls can have controls as their children.
CWnd* ControlAround(HWND handle) {
  for (; handle; handle = GetParent(handle)) {
    CWnd* const window = CWnd::FromHandle(handle);
    if (window && window->GetControlUnknown()) return window;
  }
  return nullptr;
}

}  // namespace

bool CWnd::CreateControl(const ControlOptions& options) {
  return CreateControlWithPropertyBag(options, nullptr);
}

bool CWnd::CreateControlWithPropertyBag(const ControlOptions& options, IPropertyBag* properties) {
  const auto container = FindContainerIn(options.parent);
  return container && container->CreateControlWithPropertyBag(*this, options, properties);
}

bool CWnd::CreateControlFromDll(const ControlOptions& options, const std::string& path,
                                ComServerFiles& files, IPropertyBag* properties) {
  const auto container = FindContainerIn(options.parent);
  return container && container->CreateControlFromDll(*this, options, path, files, properties);
}

std::shared_ptr<COleControlContainer> CWnd::FindContainerIn(CWnd* parent) const {
  if (handle_ || site_ || !parent || !parent->handle_) return nullptr;
  if (!parent->container_) parent->container_ = std::make_shared<COleControlContainer>(*parent);
  return parent->container_;
}

IUnknown* CWnd::GetControlUnknown() const {
  return site_ ? site_->GetControl() : nullptr;
}

bool CWnd::PreTranslateMessage(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
  const auto site = site_;
  const auto container = container_;
  if (site && ControlAround(message.hwnd) == this && site->TranslateKey(message)) return true;
  return container && container->TranslateMnemonic(message);
}

void CWnd::CloseHostedControls() {
  if (const auto container = std::move(container_)) container->Close();
}

}  // namespace tolvex
