#include "standins/com/connection_point.h"

#include <olectl.h>

#include "framework/ole/dispatch.h"

namespace tolvex::standin {

void ConnectionPoint::raise(DISPID event, std::span<const Variant> arguments) const {
  for (const ComPtr<IDispatch>& sink : sinks<IDispatch>()) {
    InvokeDispatch(sink.get(), event, DISPATCH_METHOD, arguments, nullptr);
  }
}

STDMETHODIMP ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
  ComPtr<IUnknown> listener;
  if (FAILED(sink->QueryInterface(id_, listener.putVoid()))) return CONNECT_E_CANNOTCONNECT;
  return GuardComMethod([&] {
    sinks_[*cookie = ++last_cookie_] = listener;
    return S_OK;
  });
}

STDMETHODIMP ConnectionPoint::Unadvise(DWORD cookie) {
  return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
}

}  // namespace tolvex::standin
