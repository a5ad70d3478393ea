// Handing out a new reference through a COM method's output parameter.
#pragma once

#include <type_traits>

#include "framework/com.h"

namespace tolvex::standin {

template <typename Interface>
HRESULT ReturnInterface(std::type_identity_t<Interface>* object, Interface** result) {
  if (!result) return E_POINTER;
  *result = ComPtr<Interface>(object).detach();
  return object ? S_OK : E_NOINTERFACE;
}

}  // namespace tolvex::standin
