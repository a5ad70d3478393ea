// The control's one connection point, through which FSCommand goes out.
#pragma once

#include <map>

#include "framework/ole/com_object.h"
#include "standins/flash/movie.h"

namespace tolvex::standin {

class EventSource final : public ComObject<IConnectionPoint> {
 public:
  explicit EventSource(IConnectionPointContainer* container) : container_(container) {}

  void send(const FSCommand& command);
  // For a container that ends before its connection point.
  void forgetContainer() { container_ = nullptr; }

  STDMETHODIMP GetConnectionInterface(IID* id) override;
  STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** result) override;
  STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
  STDMETHODIMP Unadvise(DWORD cookie) override;
  STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }

 private:
  IConnectionPointContainer* container_;
  std::map<DWORD, ComPtr<IDispatch>> sinks_;
  DWORD last_cookie_ = 0;
};

}  // namespace tolvex::standin
