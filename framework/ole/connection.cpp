#include "framework/ole/connection.h"

#include <utility>

#include "framework/ole/type_info.h"

namespace tolvex {
namespace {

ComPtr<ITypeInfo> FindClassInfo(IUnknown* object, REFCLSID class_id) {
  ComPtr<ITypeInfo> class_info;
  const auto provider = ComQuery<IProvideClassInfo>(object);
  if (provider && SUCCEEDED(provider->GetClassInfo(class_info.put()))) return class_info;

  if (const ComPtr<ITypeLib> library = TypeLibraryOf(ComQuery<IDispatch>(object).get())) {
    library->GetTypeInfoOfGuid(class_id, class_info.put());
  }
  return class_info;
}

ComPtr<IConnectionPoint> FindPoint(IUnknown* source, REFIID events) {
  ComPtr<IConnectionPoint> point;
  if (const auto points = ComQuery<IConnectionPointContainer>(source)) {
    points->FindConnectionPoint(events, point.put());
  }
  return point;
}

}  // namespace

std::optional<IID> FindDefaultEventInterface(IUnknown* object, REFCLSID class_id) {
  IID events = IID_NULL;
  const auto provider = ComQuery<IProvideClassInfo2>(object);
  if (provider && SUCCEEDED(provider->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events)) &&
      events != IID_NULL) {
    return events;
  }
  const ComPtr<ITypeInfo> class_info = FindClassInfo(object, class_id);
  const std::optional<EventInterface> source = DefaultSourceOf(class_info.get());
  return source ? std::optional(source->id) : std::nullopt;
}

bool SinkConnection::Connect(IUnknown* source, REFIID events, IUnknown* sink) {
  Disconnect();
  ComPtr<IConnectionPoint> point = FindPoint(source, events);
  if (point && SUCCEEDED(point->Advise(sink, &cookie_))) point_ = std::move(point);
  return IsConnected();
}

void SinkConnection::Adopt(IUnknown* source, REFIID events, DWORD cookie) {
  Disconnect();
  cookie_ = cookie;
  if (cookie) point_ = FindPoint(source, events);
}

void SinkConnection::Disconnect() {
  if (const ComPtr<IConnectionPoint> point = std::move(point_)) point->Unadvise(cookie_);
}

}  // namespace tolvex
