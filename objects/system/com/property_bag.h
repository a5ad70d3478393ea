// A control's initial properties, from a text such as "Width=12&Visible=true".
#pragma once

#include <map>
#include <string>

#include "framework/ole/com_object.h"

namespace tolvex {

class ScriptPropertyBag final : public ComObject<IPropertyBag> {
 public:
  // A pair without a name or without a value is passed over; the last one of a name holds.
  explicit ScriptPropertyBag(std::u16string_view pairs);

  // Converts the text to the type that `value` has. Names match in any case.
  STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override;
  STDMETHODIMP Write(LPCOLESTR, VARIANT*) override { return S_OK; }

 private:
  std::map<std::string, std::u16string> values_;
};

}  // namespace tolvex
