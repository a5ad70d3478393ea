#include "framework/ole/connection.h"

#include <utility>

namespace tolvex {
namespace {

// A copy of the attributes, whose pointers are no longer of use.
std::optional<TYPEATTR> AttributesOf(ITypeInfo* type) {
  TYPEATTR* attributes = nullptr;
  if (FAILED(type->GetTypeAttr(&attributes))) return std::nullopt;
  const TYPEATTR copy = *attributes;
  type->ReleaseTypeAttr(attributes);
  return copy;
}

ComPtr<ITypeInfo> FindClassInfo(IUnknown* object, REFCLSID class_id) {
  ComPtr<ITypeInfo> class_info;
  const auto provider = ComQuery<IProvideClassInfo>(object);
  if (provider && SUCCEEDED(provider->GetClassInfo(class_info.put()))) return class_info;

  const auto dispatch = ComQuery<IDispatch>(object);
  ComPtr<ITypeInfo> members;
  ComPtr<ITypeLib> library;
  UINT index = 0;
  if (dispatch && SUCCEEDED(dispatch->GetTypeInfo(0, LOCALE_USER_DEFAULT, members.put())) &&
      members && SUCCEEDED(members->GetContainingTypeLib(library.put(), &index))) {
    library->GetTypeInfoOfGuid(class_id, class_info.put());
  }
  return class_info;
}

std::optional<IID> DefaultSourceOf(ITypeInfo* class_info) {
  constexpr INT kDefaultSource = IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE;
  const std::optional<TYPEATTR> of_class = AttributesOf(class_info);
  for (UINT i = 0; of_class && i < of_class->cImplTypes; ++i) {
    INT flags = 0;
    HREFTYPE reference = 0;
    ComPtr<ITypeInfo> source;
    if (FAILED(class_info->GetImplTypeFlags(i, &flags)) ||
        (flags & kDefaultSource) != kDefaultSource ||
        FAILED(class_info->GetRefTypeOfImplType(i, &reference)) ||
        FAILED(class_info->GetRefTypeInfo(reference, source.put()))) {
      continue;
    }
    // Any other kind of interface could be called through slots that a sink of ours lacks.
    const std::optional<TYPEATTR> of_source = AttributesOf(source.get());
    if (of_source && of_source->typekind == TKIND_DISPATCH &&
        !(of_source->wTypeFlags & TYPEFLAG_FDUAL)) {
      return of_source->guid;
    }
  }
  return std::nullopt;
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
  return class_info ? DefaultSourceOf(class_info.get()) : std::nullopt;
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
