#include "standins/automation/variants.h"

#include <algorithm>
#include <map>
#include <vector>

#include "base/format.h"
#include "standins/automation/mirror.h"

namespace tolvex::standin {
namespace {

std::string NameOf(VARTYPE type) {
  static const std::map<VARTYPE, const char*> kNames = {
      {VT_EMPTY, "EMPTY"},     {VT_NULL, "NULL"},
      {VT_I2, "I2"},           {VT_I4, "I4"},
      {VT_R4, "R4"},           {VT_R8, "R8"},
      {VT_CY, "CY"},           {VT_DATE, "DATE"},
      {VT_BSTR, "BSTR"},       {VT_DISPATCH, "DISPATCH"},
      {VT_BOOL, "BOOL"},       {VT_UI1, "UI1"},
      {VT_VARIANT, "VARIANT"}, {VT_UNKNOWN, "UNKNOWN"},
      {VT_I8, "I8"},           {VT_I1, "I1"},
      {VT_UI2, "UI2"},         {VT_UI4, "UI4"},
      {VT_INT, "INT"},         {VT_UINT, "UINT"}};
  return kNames.contains(type) ? kNames.at(type) : std::to_string(type);
}

std::string DescribeArray(SAFEARRAY& array, VARTYPE type) {
  std::string text;
  for (ULONG i = 0; i < array.rgsabound->cElements; ++i) {
    void* const cell = static_cast<char*>(array.pvData) + i * array.cbElements;
    text += (i ? ", " : "") + Describe(ReferTo(type, cell)).substr(1);
  }
  return NameOf(type) + "[" + text + "]";
}

// Keeps a zero bound for all dimensions but the first.
template <typename Element>
Variant MakeArray(VARTYPE type, LONG lower, std::vector<Element> elements, ULONG columns = 1) {
  SAFEARRAYBOUND bounds[] = {{elements.size() / columns, lower}, {columns, 0}};
  Variant array;
  array.vt = VT_ARRAY | type;
  array.parray = SafeArrayCreate(type, columns > 1 ? 2 : 1, bounds);
  std::ranges::copy(elements, static_cast<Element*>(array.parray->pvData));
  return array;
}

Variant Converted(double number, VARTYPE type) {
  Variant value(number);
  VariantChangeType(&value, &value, 0, type);
  return value;
}

}  // namespace

std::string Describe(const VARIANT& value) {
  if (value.vt == VT_ERROR && value.scode == DISP_E_PARAMNOTFOUND) return "omitted";
  if (value.vt & VT_ARRAY) return DescribeArray(*value.parray, value.vt & VT_TYPEMASK);

  Variant copy;
  VariantCopyInd(&copy, const_cast<VARIANT*>(&value));
  if (value.vt & VT_BYREF) return "&" + Describe(copy);
  if (value.vt == VT_BSTR) return "BSTR " + Utf16ToAnsi(BstrUnits(value.bstrVal));
  if (value.vt <= VT_NULL || value.vt == VT_DISPATCH || value.vt == VT_UNKNOWN) {
    return NameOf(value.vt);
  }
  VariantChangeType(&copy, &copy, 0, VT_R8);
  return NameOf(value.vt) + Format(" %.10g", copy.dblVal);
}

std::string DescribeArguments(const DISPPARAMS& arguments) {
  std::string text;
  for (UINT i = arguments.cArgs; i-- > 0;) text += Describe(arguments.rgvarg[i]) + (i ? "; " : "");
  return text;
}

Variant MakeSample(const std::string& name) {
  static long cell = 9;
  if (name == "I2") return Converted(-2, VT_I2);
  if (name == "UI1") return Converted(200, VT_UI1);
  if (name == "R4") return Converted(0.5, VT_R4);
  if (name == "CY") return Converted(12.25, VT_CY);
  if (name == "DATE") return Converted(0, VT_DATE);
  if (name == "BOOL") return Variant(true);
  if (name == "BSTR with NUL") return Variant(Bstr(std::string_view("ab\0c", 4)));
  if (name == "&I4") return ReferTo(VT_I4, &cell);
  if (name == "UNKNOWN") return HoldInterface(VT_UNKNOWN, MakeMirror().get());
  if (name == "null DISPATCH") return HoldInterface(VT_DISPATCH, nullptr);
  if (name == "bytes") return MakeArray<BYTE>(VT_UI1, 0, {'h', 'e', 'l', 'l', 'o'});
  if (name == "matrix") return MakeArray<LONG>(VT_I4, 0, {1, 2, 3, 4, 5, 6}, 3);
  if (name == "doubles") return MakeArray<double>(VT_R8, -1, {0.5, 1.5});
  if (name == "longs") return MakeArray<LONGLONG>(VT_I8, 0, {1LL << 40});
  if (name == "texts") {
    return MakeArray<BSTR>(VT_BSTR, 1, {Bstr("a").detach(), nullptr, Bstr("c").detach()});
  }
  if (name == "mixed") {
    return MakeArray<VARIANT>(VT_VARIANT, 0, {Variant(1).detach(), MakeSample("UNKNOWN").detach()});
  }
  return {};
}

}  // namespace tolvex::standin
