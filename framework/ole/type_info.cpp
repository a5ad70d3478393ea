#include "framework/ole/type_info.h"

namespace tolvex {

ComPtr<ITypeInfo> TypeInfoOf(IDispatch* object) {
  ComPtr<ITypeInfo> type;
  if (object && FAILED(object->GetTypeInfo(0, LOCALE_USER_DEFAULT, type.put()))) type.detach();
  return type;
}

ComPtr<ITypeLib> TypeLibraryOf(IDispatch* object) {
  ComPtr<ITypeLib> library;
  UINT index = 0;
  if (const auto type = TypeInfoOf(object)) type->GetContainingTypeLib(library.put(), &index);
  return library;
}

Bstr MemberNameOf(ITypeInfo* type, MEMBERID member) {
  Bstr name;
  UINT count = 0;
  if (type) type->GetNames(member, name.put(), 1, &count);
  return name;
}

UniqueFuncDesc FunctionOf(ITypeInfo* type, UINT index) {
  FUNCDESC* function = nullptr;
  if (!type || FAILED(type->GetFuncDesc(index, &function))) return nullptr;
  return {function, {ComPtr(type)}};
}

std::optional<TYPEATTR> AttributesOf(ITypeInfo* type) {
  TYPEATTR* attributes = nullptr;
  if (!type || FAILED(type->GetTypeAttr(&attributes))) return std::nullopt;
  const TYPEATTR copy = *attributes;
  type->ReleaseTypeAttr(attributes);
  return copy;
}

std::optional<EventInterface> DefaultSourceOf(ITypeInfo* class_info) {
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
    const std::optional<TYPEATTR> of_source = AttributesOf(source.get());
    if (of_source && of_source->typekind == TKIND_DISPATCH &&
        !(of_source->wTypeFlags & TYPEFLAG_FDUAL)) {
      return EventInterface{of_source->guid, source};
    }
  }
  return std::nullopt;
}

}  // namespace tolvex
