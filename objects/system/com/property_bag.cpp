#include "objects/system/com/property_bag.h"

#include <cwchar>

#include "base/ascii.h"
#include "engine/runtime/number_scan.h"

namespace tolvex {
namespace {

std::string KeyOf(std::u16string_view name) {
  return ToLowerAscii(Utf16ToAnsi(name));
}

// A number is read as far as it goes, and is 0 where there is none.
bool ConvertText(const std::u16string& text, VARIANT& value) {
  const auto integer = [&text] { return std::wcstol(AsWide(text), nullptr, 0); };
  switch (value.vt) {
    case VT_I1:
    case VT_UI1:
      value.bVal = static_cast<BYTE>(integer());
      return true;
    case VT_I2:
    case VT_UI2:
      value.iVal = static_cast<SHORT>(integer());
      return true;
    case VT_I4:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      value.lVal = integer();
      return true;
    case VT_R4:
      value.fltVal = static_cast<float>(ScanDecimal(text).value_or(0));
      return true;
    case VT_R8:
      value.dblVal = ScanDecimal(text).value_or(0);
      return true;
    case VT_BOOL: {
      const std::string word = KeyOf(text);
      if (word != "true" && word != "false") return false;
      value.boolVal = word == "true" ? VARIANT_TRUE : VARIANT_FALSE;
      return true;
    }
    case VT_BSTR:
      value.bstrVal = Bstr(text).detach();
      return true;
    default:
      return false;
  }
}

}  // namespace

ScriptPropertyBag::ScriptPropertyBag(std::u16string_view pairs) {
  while (!pairs.empty()) {
    const std::u16string_view pair = pairs.substr(0, pairs.find(u'&'));
    pairs.remove_prefix(std::min(pair.size() + 1, pairs.size()));
    const size_t equals = pair.find(u'=');
    if (equals == 0 || equals == pair.npos || equals + 1 == pair.size()) continue;
    values_[KeyOf(pair.substr(0, equals))] = pair.substr(equals + 1);
  }
}

STDMETHODIMP ScriptPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog*) {
  if (!name || !value) return E_POINTER;
  return GuardComMethod([&] {
    const auto found = values_.find(KeyOf(AsUtf16(name)));
    return found != values_.end() && ConvertText(found->second, *value) ? S_OK : E_INVALIDARG;
  });
}

}  // namespace tolvex
