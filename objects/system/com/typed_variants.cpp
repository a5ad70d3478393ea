#include "objects/system/com/typed_variants.h"

#include <cstring>
#include <limits>

#include "engine/builtins/date.h"
#include "engine/runtime/conversions.h"
#include "engine/runtime/number_scan.h"
#include "objects/system/com/active_x_object.h"
#include "objects/system/com/variant_values.h"

namespace tolvex {
namespace {

// The bytes of a number of this type, or 0 for a type that is no number.
size_t NumberSize(VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_UI2:
      return 2;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
    case VT_ERROR:
    case VT_R4:
      return 4;
    case VT_R8:
    case VT_CY:
    case VT_I8:
    case VT_UI8:
      return 8;
    default:
      return 0;
  }
}

// An integer type takes the low bits. A real type takes NaN too, when the script gave NaN itself
// rather than something that is no number.
std::optional<Variant> NumberVariant(EngineContext& ctx, const ScriptValue& value, VARTYPE type) {
  const bool is_real = type == VT_R4 || type == VT_R8;
  const ScriptValue number = ValueToNumber(ctx, value);
  if (number.isNaN() && !(is_real && value.isNaN())) return std::nullopt;
  const double real = number.isNaN() ? std::numeric_limits<double>::quiet_NaN() : number.asDouble();
  Variant variant;
  variant.vt = type;
  if (type == VT_R4) {
    variant.fltVal = static_cast<float>(real);
  } else if (type == VT_R8) {
    variant.dblVal = real;
  } else if (type == VT_CY) {
    if (FAILED(VarCyFromR8(number.asDouble(), &variant.cyVal))) return std::nullopt;
  } else {
    const int64_t integer = number.isInteger() ? number.integer : TruncateToInt64(number.number);
    std::memcpy(&variant.bVal, &integer, NumberSize(type));
  }
  return variant;
}

// A Date, or a count of milliseconds as the engine's own times are: integers, and doubles from COM.
std::optional<double> TimeOf(const ScriptValue& value) {
  if (value.isInteger() || value.isDouble()) return value.asDouble();
  return TimeOfDate(value);
}

// A script that passes an integer for an interface vouches for it, as it does in a DLL call.
IUnknown* InterfaceAt(int64_t address) {
  return reinterpret_cast<IUnknown*>(static_cast<intptr_t>(address));
}

// Parameters of these types take the low bits of the script's number. Those of other numbers,
// which the system's types seldom have, take its own VARIANT, which a server may change.
bool TakesLowBits(VARTYPE type) {
  return NumberSize(type) && type != VT_I1 && type != VT_UI2;
}

std::optional<Variant> ByValue(EngineContext& ctx, const ScriptValue& value, VARTYPE type) {
  if (TakesLowBits(type)) return NumberVariant(ctx, value, type);
  switch (type) {
    case VT_DATE:
      return DateVariant(ctx, TimeOf(value).value_or(0));
    case VT_BSTR:
      return Variant(Bstr(StringUnits(ValueToString(ctx, value))));
    case VT_BOOL:
      return Variant(ValueToBoolean(value));
    case VT_DISPATCH:
      if (!DispatchOf(value)) return std::nullopt;
      return HoldInterface(type, DispatchOf(value));
    case VT_UNKNOWN:
      if (!value.isInteger()) return std::nullopt;
      return HoldInterface(type, InterfaceAt(value.integer));
    default:
      return ValueToVariant(ctx, value);
  }
}

// Whether the value may stand behind a pointer to this type. Nothing for a type that gets no cell.
std::optional<bool> FitsCell(const ScriptValue& value, VARTYPE type) {
  switch (type) {
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_I8:
    case VT_UI8:
    case VT_ERROR:
    case VT_UNKNOWN:
      return value.isInteger();
    case VT_R4:
    case VT_R8:
      return value.isDouble() || value.isNaN();
    case VT_CY:
      return value.isNumber();
    case VT_BOOL:
      return value.isInteger() || value.isBoolean();
    case VT_DATE:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_VARIANT:
      return true;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Variant> ValueToArgument(EngineContext& ctx, const ScriptValue& value, VARTYPE type,
                                       Variant& cell) {
  if (!(type & VT_BYREF)) return ByValue(ctx, value, type);

  const VARTYPE pointee = type & ~VT_BYREF;
  const std::optional<bool> fits = FitsCell(value, pointee);
  if (!fits) return ValueToVariant(ctx, value);
  // A cell holds a number of the very type that its pointer names, whatever the type's width.
  std::optional<Variant> content;
  if (*fits) {
    content =
        NumberSize(pointee) ? NumberVariant(ctx, value, pointee) : ByValue(ctx, value, pointee);
  }
  if (!content) return std::nullopt;
  cell = std::move(*content);
  return ReferTo(pointee, pointee == VT_VARIANT ? static_cast<void*>(&cell) : &cell.bVal);
}

void WriteByRefVariant(EngineContext& ctx, const ScriptValue& value, const VARIANT& reference) {
  if (!(reference.vt & VT_BYREF) || !reference.byref) return;
  const VARTYPE type = reference.vt & ~VT_BYREF;
  if (NumberSize(type)) {  // integers of every width
    const std::optional<Variant> number = NumberVariant(ctx, value, type);
    if (number) std::memcpy(reference.byref, &number->bVal, NumberSize(type));
  } else if (type == VT_DATE) {
    if (const auto time = TimeOfDate(value)) *reference.pdate = DateVariant(ctx, *time).date;
  } else if (type == VT_BOOL) {
    *reference.pboolVal = Variant(ValueToBoolean(value)).boolVal;
  } else if (type == VT_BSTR) {
    Bstr text(StringUnits(ValueToString(ctx, value)));
    SysFreeString(std::exchange(*reference.pbstrVal, text.detach()));
  } else if (type == VT_VARIANT) {
    Variant replacement = ValueToVariant(ctx, value);
    std::swap<VARIANT>(*reference.pvarVal, replacement);
  }
}

}  // namespace tolvex
