#include "objects/system/com/variant_values.h"

#include <cstring>
#include <limits>

#include "base/scope.h"
#include "engine/builtins/date.h"
#include "engine/runtime/host_members.h"
#include "objects/system/com/active_x_object.h"
#include "objects/system/com/com_numbers.h"
#include "objects/system/results.h"
#include "objects/system/streams/string_stream.h"

namespace tolvex {
namespace {

// Its elements are zero, which is a null BSTR and an empty VARIANT.
Variant NewVector(EngineContext& ctx, VARTYPE type, uint64_t length) {
  SAFEARRAYBOUND bound{static_cast<ULONG>(length), 0};
  const bool fits = length <= kMaxBlockSize / (type == VT_UI1 ? 1 : sizeof(VARIANT));
  Variant vector;
  vector.parray = fits ? SafeArrayCreate(type, 1, &bound) : nullptr;
  if (!vector.parray) RaiseOutOfMemory(ctx);
  vector.vt = VT_ARRAY | type;
  return vector;
}

Variant ArrayToVariant(EngineContext& ctx, const ScriptValue& array) {
  const NativeDepthGuard depth(ctx);
  const RootedValue rooted(ctx, array);  // an element's toString may cut it loose
  const uint64_t length = array.array->length;
  const bool of_strings = ArrayElementAt(array, 0).isString();

  Variant vector = NewVector(ctx, of_strings ? VT_BSTR : VT_VARIANT, length);
  for (uint64_t i = 0; i < length; ++i) {
    if (!ArrayGetElement(array, i)) continue;
    const ScriptValue element = ArrayElementAt(array, i);
    if (of_strings) {
      static_cast<BSTR*>(vector.parray->pvData)[i] =
          Bstr(StringUnits(ValueToString(ctx, element))).detach();
    } else {
      static_cast<VARIANT*>(vector.parray->pvData)[i] = ValueToVariant(ctx, element).detach();
    }
  }
  return vector;
}

Variant HostObjectToVariant(EngineContext& ctx, const ScriptValue& value) {
  if (IDispatch* const dispatch = DispatchOf(value)) return HoldInterface(VT_DISPATCH, dispatch);
  if (const auto time = TimeOfDate(value)) return DateVariant(ctx, *time);

  const ByteSpan bytes = PeekStringStream(ctx, value).value_or(ByteSpan());
  if (bytes.empty()) return {};
  Variant vector = NewVector(ctx, VT_UI1, bytes.size());
  std::memcpy(vector.parray->pvData, bytes.data(), bytes.size());
  return vector;
}

ScriptValue TextToValue(EngineContext& ctx, BSTR text) {
  return NewStringValue(ctx, AsUtf16(text ? text : L""));
}

ScriptValue InterfaceToValue(EngineContext& ctx, IUnknown* object) {
  const auto dispatch = ComQuery<IDispatch>(object);
  if (dispatch) return NewActiveXObject(ctx, dispatch.get());
  const auto enumerator = ComQuery<IEnumVARIANT>(object);
  return enumerator ? LendEnumerator(ctx, enumerator.get()) : Undefined();
}

// What a reference to a single value points to, as a value of its own. Undefined for a type that
// has no such form.
ScriptValue PointedToValue(EngineContext& ctx, const VARIANT& reference) {
  Variant value;
  // VariantCopyInd only reads its source, though it is not declared so.
  if ((reference.vt & ~VT_BYREF) == VT_RECORD ||
      FAILED(VariantCopyInd(&value, const_cast<VARIANT*>(&reference)))) {
    return Undefined();
  }
  return VariantToValue(ctx, value);
}

// Nothing for a null BSTR, which leaves a hole.
std::optional<ScriptValue> ElementToValue(EngineContext& ctx, VARTYPE type, void* cell) {
  if (type == VT_BSTR && !*static_cast<BSTR*>(cell)) return std::nullopt;
  if (type == VT_VARIANT) return VariantToValue(ctx, *static_cast<VARIANT*>(cell));
  return PointedToValue(ctx, ReferTo(type, cell));
}

// Elements keep their indices. Scripts have no negative ones, so such an array starts at 0.
ScriptValue VectorToValue(EngineContext& ctx, VARTYPE type, const SAFEARRAY& vector) {
  const NativeDepthGuard depth(ctx);
  const uint64_t first = std::max<LONG>(vector.rgsabound->lLbound, 0);
  const ULONG count = vector.rgsabound->cElements;
  const RootedValue array(ctx, NewArrayValue(ctx, count ? first + count : 0));
  for (ULONG i = 0; i < count; ++i) {
    void* const cell = static_cast<char*>(vector.pvData) + i * vector.cbElements;
    if (const auto element = ElementToValue(ctx, type, cell)) {
      ArraySetElement(ctx, array.get(), first + i, *element);
    }
  }
  return array.get();
}

ScriptValue SafeArrayToValue(EngineContext& ctx, VARTYPE type, SAFEARRAY* array) {
  if (!array || array->cDims == 0 || FAILED(SafeArrayLock(array))) return Undefined();
  const ScopeExit unlock([array] { SafeArrayUnlock(array); });

  constexpr VARTYPE kNotRawBits = 0xC;  // clear in the numbers of the narrow integer types
  if (array->cDims == 1 && (type & kNotRawBits)) return VectorToValue(ctx, type, *array);

  std::optional<size_t> size = array->cbElements;
  for (const SAFEARRAYBOUND& bound : std::span(&array->rgsabound[0], array->cDims)) {
    size = CheckedProduct(*size, bound.cElements);
    if (!size) return Undefined();
  }
  return NewStringStreamFromBytes(ctx, {static_cast<const uint8_t*>(array->pvData), *size});
}

ScriptValue ReferenceToValue(EngineContext& ctx, const VARIANT& reference) {
  const VARTYPE type = reference.vt & ~VT_BYREF;
  if (type == VT_BSTR) return TextToValue(ctx, reference.byref ? *reference.pbstrVal : nullptr);
  if (!reference.byref) return Undefined();
  if (type & VT_ARRAY) return SafeArrayToValue(ctx, type & VT_TYPEMASK, *reference.pparray);
  if (type != VT_VARIANT) return PointedToValue(ctx, reference);
  const NativeDepthGuard depth(ctx);
  return VariantToValue(ctx, *reference.pvarVal);
}

ScriptValue UnsignedToValue(uint64_t number) {
  return FitsScriptInteger(number) ? Integer(static_cast<int64_t>(number))
                                   : Double(static_cast<double>(number));
}

}  // namespace

// A COM date names a time of the local clock, as the system's servers read and write it (a file's
// dates, VBScript's Now), so it is as far from the script's time as local time is from UTC.
Variant DateVariant(EngineContext& ctx, double time) {
  Variant date(TimeToComDate(time - LocalTimeOffset(ctx)));
  date.vt = VT_DATE;
  return date;
}

Variant ValueToVariant(EngineContext& ctx, const ScriptValue& value) {
  switch (value.tag) {
    case Tag::kUndefined: {
      Variant null;
      null.vt = VT_NULL;
      return null;
    }
    case Tag::kBoolean:
      return Variant(value.boolean());
    case Tag::kInteger:
      if (FitsComLong(value.integer)) return Variant(static_cast<int32_t>(value.integer));
      return Variant(static_cast<double>(value.integer));
    case Tag::kDouble:
      return Variant(value.number);
    case Tag::kNaN:
      return Variant(std::numeric_limits<double>::quiet_NaN());
    case Tag::kString:
      return Variant(Bstr(StringUnits(value)));
    case Tag::kArray:
      return ArrayToVariant(ctx, value);
    case Tag::kHostObject:
      return HostObjectToVariant(ctx, value);
    default:
      return {};
  }
}

ScriptValue VariantToValue(EngineContext& ctx, const VARIANT& variant) {
  if (variant.vt & VT_BYREF) return ReferenceToValue(ctx, variant);
  if (variant.vt & VT_ARRAY) return SafeArrayToValue(ctx, variant.vt & VT_TYPEMASK, variant.parray);
  switch (variant.vt) {
    case VT_I1:
      return Integer(static_cast<signed char>(variant.cVal));
    case VT_UI1:
      return Integer(variant.bVal);
    case VT_I2:
      return Integer(variant.iVal);
    case VT_UI2:
      return Integer(variant.uiVal);
    case VT_I4:
    case VT_ERROR:
      return Integer(variant.lVal);
    case VT_UI4:
      return Integer(variant.ulVal);
    case VT_INT:
      return Integer(variant.intVal);
    case VT_UINT:
      return Integer(variant.uintVal);
    case VT_I8:
      return Integer(variant.llVal);
    case VT_UI8:
      return UnsignedToValue(variant.ullVal);
    case VT_R4:
      return DoubleOrNaN(variant.fltVal);
    case VT_R8:
      if (const auto integer = IntegerCarriedBy(variant.dblVal)) return Integer(*integer);
      return DoubleOrNaN(variant.dblVal);
    case VT_CY: {
      double amount = 0;
      VarR8FromCy(variant.cyVal, &amount);
      return Double(amount);
    }
    case VT_DATE:
      return DoubleOrNaN(ComDateToTime(variant.date) + LocalTimeOffset(ctx));
    case VT_BOOL:
      return Boolean(variant.boolVal);
    case VT_BSTR:
      return TextToValue(ctx, variant.bstrVal);
    case VT_DISPATCH:
      return variant.pdispVal ? NewActiveXObject(ctx, variant.pdispVal) : Undefined();
    case VT_UNKNOWN:
      return InterfaceToValue(ctx, variant.punkVal);
    default:
      return Undefined();
  }
}

}  // namespace tolvex
