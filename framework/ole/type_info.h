// Reading what a COM object says about itself.
#pragma once

#include <memory>
#include <optional>

#include "framework/com.h"

namespace tolvex {

// Gives a description back to the type that lent it.
struct DescriptionReleaser {
  ComPtr<ITypeInfo> type;

  void operator()(FUNCDESC* function) const { type->ReleaseFuncDesc(function); }
  void operator()(VARDESC* variable) const { type->ReleaseVarDesc(variable); }
};
using UniqueFuncDesc = std::unique_ptr<FUNCDESC, DescriptionReleaser>;
using UniqueVarDesc = std::unique_ptr<VARDESC, DescriptionReleaser>;

// Each is empty for a null argument, and wherever the object does not say.
ComPtr<ITypeInfo> TypeInfoOf(IDispatch* object);
ComPtr<ITypeLib> TypeLibraryOf(IDispatch* object);
Bstr MemberNameOf(ITypeInfo* type, MEMBERID member);
UniqueFuncDesc FunctionOf(ITypeInfo* type, UINT index);

// A copy, whose pointers are no longer of use.
std::optional<TYPEATTR> AttributesOf(ITypeInfo* type);

struct EventInterface {
  IID id;
  ComPtr<ITypeInfo> type;
};

// The interface that a class names as its default source, provided that it is only ever called
// through Invoke. Any other kind could be called through slots that a sink of ours lacks.
std::optional<EventInterface> DefaultSourceOf(ITypeInfo* class_info);

}  // namespace tolvex
