#include "standins/flash/server.h"

#include <olectl.h>
#include <shlwapi.h>

#include "framework/registry.h"
#include "standins/flash/control.h"

namespace tolvex::standin {
namespace {

constexpr char kClassIdText[] = "{D27CDB6E-AE6D-11CF-96B8-444553540000}";
constexpr char kProgramId[] = "ShockwaveFlash.ShockwaveFlash";

HINSTANCE module_handle = nullptr;

std::string ClassKey() {
  return std::string("CLSID\\") + kClassIdText;
}

class Factory final : public ComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown* outer, REFIID id, void** result) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    return GuardComMethod([&] { return MakeControl()->QueryInterface(id, result); });
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

bool Register() {
  const auto write = [](const std::string& key, const char* name, const std::string& text) {
    return WriteRegistryString(CreateRegistryKey(HKEY_CLASSES_ROOT, key).get(), name, text);
  };
  return write(ClassKey() + "\\InprocServer32", "", ModulePath()) &&
         write(ClassKey() + "\\InprocServer32", "ThreadingModel", "Apartment") &&
         write(ClassKey() + "\\ProgID", "", kProgramId) &&
         write(std::string(kProgramId) + "\\CLSID", "", kClassIdText);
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

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD, void*) {
  module_handle = module;
  return TRUE;
}

STDAPI DllGetClassObject(REFCLSID class_id, REFIID id, void** result) {
  if (class_id != kClassId) return CLASS_E_CLASSNOTAVAILABLE;
  return GuardComMethod([&] { return MakeComObject<Factory>()->QueryInterface(id, result); });
}

STDAPI DllCanUnloadNow() {
  return S_FALSE;
}

STDAPI DllRegisterServer() {
  return GuardComMethod([] { return Register() ? S_OK : SELFREG_E_CLASS; });
}

STDAPI DllUnregisterServer() {
  return GuardComMethod([] {
    SHDeleteKeyA(HKEY_CLASSES_ROOT, ClassKey().c_str());
    SHDeleteKeyA(HKEY_CLASSES_ROOT, kProgramId);
    return S_OK;
  });
}

}  // namespace tolvex::standin
