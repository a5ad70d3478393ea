// One interface through which a stand-in calls its listeners.
#pragma once

#include <map>
#include <span>
#include <vector>

#include "framework/ole/com_object.h"
#include "standins/com/return_interface.h"

namespace tolvex::standin {

class ConnectionPoint final : public ComObject<IConnectionPoint> {
 public:
  ConnectionPoint(IConnectionPointContainer* container, REFIID id)
      : container_(container), id_(id) {}

  // A copy, as a listener may disconnect while it is called.
  template <typename Interface>
  std::vector<ComPtr<Interface>> sinks() const {
    std::vector<ComPtr<Interface>> copy;
    for (const auto& [cookie, sink] : sinks_) {
      copy.emplace_back(static_cast<Interface*>(sink.get()));
    }
    return copy;
  }

  // For a dispatch interface.
  void raise(DISPID event, std::span<const Variant> arguments) const;

  // For a container that ends before its connection point.
  void forgetContainer() { container_ = nullptr; }

  STDMETHODIMP GetConnectionInterface(IID* id) override { return ReturnValue(id_, id); }
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** result) override {
    return ReturnInterface(container_, result);
  }
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  IConnectionPointContainer* container_;
  IID id_;
  std::map<DWORD, ComPtr<IUnknown>> sinks_;
  DWORD last_cookie_ = 0;
};

}  // namespace tolvex::standin
