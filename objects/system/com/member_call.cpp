#include "objects/system/com/member_call.h"

#include <algorithm>
#include <span>

#include "base/format.h"
#include "engine/runtime/errors.h"
#include "engine/runtime/trace.h"
#include "framework/ole/dispatch.h"
#include "framework/ole/type_info.h"
#include "framework/system_error.h"
#include "objects/system/com/typed_variants.h"
#include "objects/system/com/variant_values.h"

namespace tolvex {
namespace {

constexpr int kMaxAliasDepth = 16;

// The type behind any aliases. An enumeration, a record or an interface stays VT_USERDEFINED.
VARTYPE ResolveAliases(ComPtr<ITypeInfo> scope, TYPEDESC type) {
  for (int depth = 0; type.vt == VT_USERDEFINED && depth < kMaxAliasDepth; ++depth) {
    ComPtr<ITypeInfo> named;
    scope->GetRefTypeInfo(type.hreftype, named.put());
    const std::optional<TYPEATTR> attributes = AttributesOf(named.get());
    if (!attributes || attributes->typekind != TKIND_ALIAS) break;
    type = attributes->tdescAlias;
    scope = named;
  }
  return type.vt;
}

VARTYPE NormalisedType(const ComPtr<ITypeInfo>& scope, const TYPEDESC& type) {
  switch (const VARTYPE resolved = ResolveAliases(scope, type)) {
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return VT_I4;
    case VT_VOID:
      return VT_EMPTY;
    case VT_HRESULT:
      return VT_ERROR;
    default:
      return resolved;
  }
}

bool IsResultParameter(const ELEMDESC& parameter) {
  return parameter.tdesc.vt == VT_PTR &&
         (parameter.paramdesc.wParamFlags & (PARAMFLAG_FOUT | PARAMFLAG_FRETVAL));
}

TypeMember DescribeFunction(const ComPtr<ITypeInfo>& scope, const FUNCDESC& function) {
  TypeMember member{function.memid, function.invkind};
  member.result = NormalisedType(scope, function.elemdescFunc.tdesc);

  std::span<const ELEMDESC> parameters(function.lprgelemdescParam, function.cParams);
  if (!parameters.empty() && IsResultParameter(parameters.back())) {
    parameters = parameters.first(parameters.size() - 1);
    member.result = VT_DISPATCH;  // only objects convert to it, so the rest keep their own type
  }
  for (const ELEMDESC& parameter : parameters) {
    const TYPEDESC& type = parameter.tdesc;
    member.parameters.push_back(type.vt == VT_PTR ? NormalisedType(scope, *type.lptdesc) | VT_BYREF
                                                  : NormalisedType(scope, type));
  }
  return member;
}

std::optional<TypeMember> DescribeVariable(const ComPtr<ITypeInfo>& scope, const VARDESC& variable,
                                           INVOKEKIND wanted) {
  if (variable.varkind != VAR_DISPATCH || wanted == INVOKE_FUNC) return std::nullopt;
  const VARTYPE type = NormalisedType(scope, variable.elemdescVar.tdesc);
  if (wanted == INVOKE_PROPERTYGET) return TypeMember{variable.memid, wanted, {}, type};
  return TypeMember{variable.memid, wanted, {type}, VT_EMPTY};
}

// A cell holds what a by-reference argument points to, and owns whatever the callee leaves in it.
struct DispArguments {
  std::vector<Variant> values;
  std::vector<Variant> cells;
};

// The script's arguments fill the parameters from the first, or for a put from the last: its new
// value is the last parameter, after any indices, which a script cannot give.
DispArguments BuildDispParams(EngineContext& ctx, const TypeMember& member,
                              ArgumentList arguments) {
  const std::span<const VARTYPE> types = member.parameters;
  const bool is_put = member.kind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF);
  const int first = is_put ? std::max<int>(std::ssize(types) - arguments.size(), 0) : 0;
  DispArguments built{std::vector<Variant>(types.size()), std::vector<Variant>(types.size())};
  for (int i = 0; i < std::ssize(types); ++i) {
    const int given = i - first;
    std::optional<Variant> value;
    if (given >= 0 && given < arguments.size()) {
      value = ValueToArgument(ctx, arguments[given], types[i], built.cells[i]);
    }
    if (value) {
      built.values[i] = std::move(*value);
    } else {
      built.values[i].vt = VT_ERROR;
      built.values[i].scode = DISP_E_PARAMNOTFOUND;
    }
  }
  return built;
}

std::string TakeText(BSTR text) {
  Bstr owner;
  *owner.put() = text;
  return owner.ansi();
}

// For a failure that the system has no words for.
std::string CodeText(HRESULT code) {
  return Format("Error 0x%08lX", static_cast<unsigned long>(code));
}

// A server that raises an exception need not say what it was, but then it gives its code.
std::string ExceptionDescription(EXCEPINFO& exception) {
  std::string text = TakeText(exception.bstrDescription);
  const HRESULT code = exception.scode ? exception.scode : exception.wCode;
  return text.empty() && code ? CodeText(code) : text;
}

void ReportFailure(EngineContext& ctx, HRESULT status, EXCEPINFO& exception) {
  if (status == DISP_E_EXCEPTION) {
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    const std::string source = TakeText(exception.bstrSource);
    const std::string description = ExceptionDescription(exception);
    TraceAnsiMessage(
        ctx, source + ":" + description + ". See also: " + TakeText(exception.bstrHelpFile) + ".");
    return;
  }
  std::string message = SystemErrorText(status);  // with its line end, as other classes leave it
  if (message.empty()) message = CodeText(status);
  SetEngineMessage(ctx, message);
  TraceAnsiMessage(ctx, message);
}

}  // namespace

std::optional<TypeMember> FindTypeMember(IDispatch* object, std::string_view name,
                                         INVOKEKIND wanted) {
  const ComPtr<ITypeInfo> type = TypeInfoOf(object);
  ComPtr<ITypeComp> binder;
  if (!type || FAILED(type->GetTypeComp(binder.put()))) return std::nullopt;

  const Bstr text(name);
  const ULONG hash = LHashValOfNameSys(SYS_WIN32, LOCALE_USER_DEFAULT, text.get());
  ComPtr<ITypeInfo> scope;
  DESCKIND found = DESCKIND_NONE;
  BINDPTR bound{};
  const auto bind = [&](WORD kind) {
    return SUCCEEDED(binder->Bind(text.get(), hash, kind, scope.put(), &found, &bound));
  };
  // "Any kind" may be the setter of a property that a script means to read, as in items.Item(key),
  // or the getter of one that can be set only by reference. So the nearest kind is tried before it.
  const WORD nearest = wanted == INVOKE_PROPERTYPUT ? INVOKE_PROPERTYPUTREF : INVOKE_PROPERTYGET;
  if (!bind(wanted) && !bind(nearest) && !bind(0)) return std::nullopt;

  if (found == DESCKIND_FUNCDESC) {
    return DescribeFunction(scope, *UniqueFuncDesc(bound.lpfuncdesc, {scope}));
  }
  if (found == DESCKIND_VARDESC || found == DESCKIND_IMPLICITAPPOBJ) {
    return DescribeVariable(scope, *UniqueVarDesc(bound.lpvardesc, {scope}), wanted);
  }
  if (found == DESCKIND_TYPECOMP) bound.lptcomp->Release();
  return std::nullopt;
}

Variant InvokeTypeMember(EngineContext& ctx, IDispatch* object, const TypeMember& member,
                         ArgumentList arguments) {
  const DispArguments converted = BuildDispParams(ctx, member, arguments);
  Variant result;
  EXCEPINFO exception{};
  const HRESULT status =
      InvokeDispatch(object, member.id, member.kind, converted.values,
                     member.result == VT_EMPTY ? nullptr : &result, &exception, LOCALE_NEUTRAL);
  if (FAILED(status)) {
    ReportFailure(ctx, status, exception);
    return {};
  }

  Variant declared;
  const bool coerced = member.result != VT_VARIANT &&
                       SUCCEEDED(VariantChangeType(&declared, &result, 0, member.result));
  return std::move(coerced ? declared : result);
}

ScriptValue CallTypeMember(EngineContext& ctx, IDispatch* object, const TypeMember& member,
                           ArgumentList arguments) {
  return VariantToValue(ctx, InvokeTypeMember(ctx, object, member, arguments));
}

}  // namespace tolvex
