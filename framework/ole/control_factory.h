// Making COM objects that may need a licence key, through the registry or straight from a file.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>

namespace tolvex {

// From the registered in-process server or handler. `license_key` may be null.
HRESULT CreateComObject(REFCLSID class_id, IUnknown* outer, REFIID interface_id, void** object,
                        BSTR license_key);

// REGDB_E_CLASSNOTREG when the file does not load, and CO_E_ERRORINDLL when it is no COM server.
// After a success the library stays loaded. It is counted once however many objects came from it,
// so that one FreeLibrary at exit releases the file.
HRESULT CreateComObjectFromDll(REFCLSID class_id, IUnknown* outer, const std::string& path,
                               REFIID interface_id, void** object, BSTR license_key);

}  // namespace tolvex
