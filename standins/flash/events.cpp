#include "standins/flash/events.h"

#include <olectl.h>

#include "framework/ole/dispatch.h"
#include "standins/flash/server.h"

namespace tolvex::standin {
namespace {

constexpr DISPID kFSCommandEvent = 150;

}  // namespace

void EventSource::send(const FSCommand& command) {
  // A copy, as a handler may disconnect.
  for (const auto& [cookie, sink] : std::map(sinks_)) {
    CallDispatchMethod(sink.get(), kFSCommandEvent, nullptr, Bstr(command.command),
                       Bstr(command.argument));
  }
}

STDMETHODIMP EventSource::GetConnectionInterface(IID* id) {
  *id = kEventsId;
  return S_OK;
}

STDMETHODIMP EventSource::GetConnectionPointContainer(IConnectionPointContainer** result) {
  return ReturnInterface(container_, result);
}

STDMETHODIMP EventSource::Advise(IUnknown* sink, DWORD* cookie) {
  ComPtr<IDispatch> events;
  if (FAILED(sink->QueryInterface(kEventsId, events.putVoid()))) return CONNECT_E_CANNOTCONNECT;
  return GuardComMethod([&] {
    sinks_[*cookie = ++last_cookie_] = events;
    return S_OK;
  });
}

STDMETHODIMP EventSource::Unadvise(DWORD cookie) {
  return sinks_.erase(cookie) ? S_OK : CONNECT_E_NOCONNECTION;
}

}  // namespace tolvex::standin
