#include "standins/com/module.h"

#include <olectl.h>
#include <shlwapi.h>

#include "framework/guid.h"
#include "framework/ole/com_object.h"
#include "framework/registry.h"

namespace tolvex::standin {
namespace {

HINSTANCE module_handle = nullptr;

bool Write(const std::string& key, const char* name, const std::string& text) {
  return WriteRegistryString(CreateRegistryKey(HKEY_CLASSES_ROOT, key).get(), name, text);
}

}  // namespace

HINSTANCE ModuleHandle() {
  return module_handle;
}

std::string ModulePath() {
  char path[MAX_PATH];
  return {path, GetModuleFileNameA(module_handle, path, sizeof path)};
}

ComPtr<ITypeLib> LoadOwnTypeLibrary() {
  ComPtr<ITypeLib> library;
  LoadTypeLibEx(Bstr(ModulePath()).get(), REGKIND_NONE, library.put());
  return library;
}

HRESULT RegisterComClass(REFCLSID class_id, const char* program_id) {
  return GuardComMethod([&] {
    const std::string key = "CLSID\\" + GuidText(class_id);
    const bool written = Write(key + "\\InprocServer32", "", ModulePath()) &&
                         Write(key + "\\InprocServer32", "ThreadingModel", "Apartment") &&
                         Write(key + "\\ProgID", "", program_id) &&
                         Write(std::string(program_id) + "\\CLSID", "", GuidText(class_id));
    return written ? S_OK : SELFREG_E_CLASS;
  });
}

HRESULT UnregisterComClass(REFCLSID class_id, const char* program_id) {
  return GuardComMethod([&] {
    SHDeleteKeyA(HKEY_CLASSES_ROOT, ("CLSID\\" + GuidText(class_id)).c_str());
    SHDeleteKeyA(HKEY_CLASSES_ROOT, program_id);
    return S_OK;
  });
}

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, void*) {
  module_handle = module;
  return TRUE;
}

STDAPI DllCanUnloadNow() {
  return S_FALSE;
}

}  // namespace tolvex::standin
