// The DirectInput object that lists and opens the stand-in joysticks.
#include "standins/com/module.h"
#include "standins/com/return_interface.h"
#include "standins/joystick/device.h"

namespace tolvex::standin {
namespace {

constexpr char kProgramId[] = "Tolvex.StandInDirectInput";
constexpr JoystickModel kModels[] = {
    {"Stand-in stick", {0xA, 0xB, 0xC, {1, 2, 3, 4, 5, 6, 7, 8}}, false},
    {"Stand-in pad", {0xD, 0xB, 0xC, {1, 2, 3, 4, 5, 6, 7, 8}}, true},
};

class DirectInput final : public ComObject<IDirectInputA> {
 public:
  STDMETHODIMP Initialize(HINSTANCE program, DWORD version) override {
    is_ready_ = program && version == DIRECTINPUT_VERSION;
    return is_ready_ ? DI_OK : DIERR_INVALIDPARAM;
  }

  STDMETHODIMP EnumDevices(DWORD type, LPDIENUMDEVICESCALLBACKA visit, void* data, DWORD) override {
    if (!is_ready_) return DIERR_NOTINITIALIZED;
    for (const JoystickModel& model : kModels) {
      DIDEVICEINSTANCEA device{.dwSize = sizeof device, .guidInstance = model.id};
      lstrcpyA(device.tszInstanceName, model.name);
      if (type != DIDEVTYPE_JOYSTICK || visit(&device, data) == DIENUM_STOP) break;
    }
    return DI_OK;
  }

  STDMETHODIMP CreateDevice(REFGUID id, IDirectInputDeviceA** device, IUnknown*) override {
    if (!is_ready_) return DIERR_NOTINITIALIZED;
    for (const JoystickModel& model : kModels) {
      if (model.id != id) continue;
      return GuardComMethod([&] { return ReturnInterface(MakeJoystick(model).get(), device); });
    }
    return DIERR_DEVICENOTREG;
  }

  STDMETHODIMP GetDeviceStatus(REFGUID) override { return E_NOTIMPL; }
  STDMETHODIMP RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }

 private:
  bool is_ready_ = false;
};

class Factory final : public ComObject<IClassFactory> {
 public:
  STDMETHODIMP CreateInstance(IUnknown*, REFIID id, void** result) override {
    return GuardComMethod([&] { return MakeComObject<DirectInput>()->QueryInterface(id, result); });
  }
  STDMETHODIMP LockServer(BOOL) override { return S_OK; }
};

}  // namespace

STDAPI DllGetClassObject(REFCLSID, REFIID id, void** result) {
  return GuardComMethod([&] { return MakeComObject<Factory>()->QueryInterface(id, result); });
}

STDAPI DllRegisterServer() {
  return RegisterComClass(CLSID_DirectInput, kProgramId);
}

STDAPI DllUnregisterServer() {
  return UnregisterComClass(CLSID_DirectInput, kProgramId);
}

}  // namespace tolvex::standin
