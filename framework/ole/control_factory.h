// Making COM objects that may need a licence key, through the registry or straight from a file.
#pragma once

#include <windows.h>

#include <ole2.h>

#include <string>
#include <vector>

#include "framework/handles.h"

namespace tolvex {

// The files that COM objects were made from. Each stays loaded, counted once however many objects
// came from it, until this ends or lets go, which must be after the last of those objects; the
// files are then freed in the reverse of the order in which they were loaded.
class ComServerFiles {
 public:
  ComServerFiles() = default;
  ComServerFiles(const ComServerFiles&) = delete;
  ComServerFiles& operator=(const ComServerFiles&) = delete;
  ~ComServerFiles() { Release(); }

  void Keep(UniqueLibrary library);
  void Release();
  // For an end that code of those files is still running under: they stay for the process.
  void LeaveLoaded();

 private:
  std::vector<UniqueLibrary> kept_;
};

// From the registered in-process server or handler. `license_key` may be null.
HRESULT CreateComObject(REFCLSID class_id, IUnknown* outer, REFIID interface_id, void** object,
                        BSTR license_key);

// REGDB_E_CLASSNOTREG when the file does not load, and CO_E_ERRORINDLL when it is no COM server.
// After a success `files` keeps the file loaded.
HRESULT CreateComObjectFromDll(REFCLSID class_id, IUnknown* outer, const std::string& path,
                               ComServerFiles& files, REFIID interface_id, void** object,
                               BSTR license_key);

}  // namespace tolvex
