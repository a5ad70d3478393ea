// The DLL that a stand-in COM server lives in. Once it has made an object it stays loaded.
#pragma once

#include <string>

#include "framework/com.h"

namespace tolvex::standin {

HINSTANCE ModuleHandle();
std::string ModulePath();

// From the DLL's own resource, so that an unregistered copy has it too.
ComPtr<ITypeLib> LoadOwnTypeLibrary();

HRESULT RegisterComClass(REFCLSID class_id, const char* program_id);
HRESULT UnregisterComClass(REFCLSID class_id, const char* program_id);

}  // namespace tolvex::standin
