#include "standins/joystick/device.h"

#include <map>

#include "base/format.h"
#include "standins/call_log.h"

namespace tolvex::standin {
namespace {

void Log(const std::string& line) {
  AppendToLog("joystick.log", line);
}

std::map<std::string, LONG> ReadSituation() {
  std::map<std::string, LONG> values = {{"pov0", -1}, {"pov1", -1}, {"pov2", -1}, {"pov3", -1}};
  std::ifstream file("joystick.txt");
  for (std::string name; file >> name;) file >> values[name];
  return values;
}

// A property is named by a small number in the place of a GUID's address.
LONG NumberOf(REFGUID property) {
  return reinterpret_cast<LONG>(&property);
}

class Joystick final : public ComObject<IDirectInputDevice2A> {
 public:
  explicit Joystick(bool is_pad) : is_pad_(is_pad) {}
  ~Joystick() override { Log("released"); }

  STDMETHODIMP GetCapabilities(DIDEVCAPS* capabilities) override {
    capabilities->dwFlags = DIDC_ATTACHED | (is_pad_ ? 0 : DIDC_FORCEFEEDBACK);
    return DI_OK;
  }

  STDMETHODIMP SetDataFormat(const DIDATAFORMAT* format) override {
    state_size_ = format->dwDataSize;
    Log(Format("format %lu", state_size_));
    return DI_OK;
  }

  STDMETHODIMP SetCooperativeLevel(HWND window, DWORD flags) override {
    Log(Format("level %lu", flags));
    return IsWindow(window) ? DI_OK : E_HANDLE;
  }

  STDMETHODIMP SetProperty(REFGUID property, const DIPROPHEADER* header) override {
    const LONG number = NumberOf(property);
    if (is_acquired_) return DIERR_ACQUIRED;
    if (header->dwHow != DIPH_DEVICE || ReadSituation()["refuse"] == number) {
      return DIERR_UNSUPPORTED;
    }
    if (number == NumberOf(DIPROP_RANGE)) {
      return SetRange(*reinterpret_cast<const DIPROPRANGE*>(header));
    }
    numbers_[number] = reinterpret_cast<const DIPROPDWORD*>(header)->dwData;
    Log(Format("property %ld: %lu", number, numbers_[number]));
    return DI_OK;
  }

  STDMETHODIMP GetProperty(REFGUID property, DIPROPHEADER* header) override {
    if (header->dwHow != DIPH_BYOFFSET || header->dwObj != 0) return DIERR_UNSUPPORTED;
    if (NumberOf(property) == NumberOf(DIPROP_RANGE)) {
      reinterpret_cast<DIPROPRANGE*>(header)->lMin = minimum_;
      reinterpret_cast<DIPROPRANGE*>(header)->lMax = maximum_;
    } else {
      reinterpret_cast<DIPROPDWORD*>(header)->dwData = numbers_[NumberOf(property)];
    }
    return DI_OK;
  }

  STDMETHODIMP Acquire() override {
    if (state_size_ == 0) return DIERR_INVALIDPARAM;
    if (ReadSituation()["lost"]) return DIERR_INPUTLOST;
    is_acquired_ = true;
    Log("acquired");
    return DI_OK;
  }

  STDMETHODIMP Unacquire() override {
    if (std::exchange(is_acquired_, false)) Log("unacquired");
    return DI_OK;
  }

  STDMETHODIMP Poll() override {
    auto now = ReadSituation();
    state_ = {now["x"], now["y"], now["z"], now["rx"], now["ry"], now["rz"], {now["u"], now["v"]}};
    for (int pov = 0; pov < 4; ++pov) state_.rgdwPOV[pov] = now[Format("pov%d", pov)];
    for (int button = 0; button < 32; ++button) {
      state_.rgbButtons[button] =
          now["buttons"] >> button & 1 ? 0x80 : 0x01;  // only the top counts
    }
    return DI_OK;
  }

  STDMETHODIMP GetDeviceState(DWORD size, void* state) override {
    if (!is_acquired_) return DIERR_NOTACQUIRED;
    if (size != state_size_ || size != sizeof state_) return DIERR_INVALIDPARAM;
    is_acquired_ = !ReadSituation()["lost"];
    if (is_acquired_) *static_cast<DIJOYSTATE*>(state) = state_;
    return is_acquired_ ? DI_OK : DIERR_INPUTLOST;
  }

  STDMETHODIMP GetObjectInfo(DIDEVICEOBJECTINSTANCEA* object, DWORD offset, DWORD how) override {
    constexpr const char* kButtons[] = {"Trigger", "Thumb", "Base"};
    const DWORD index = offset - DIJOFS_BUTTON0;
    if (how != DIPH_BYOFFSET || index >= std::size(kButtons)) return DIERR_OBJECTNOTFOUND;
    lstrcpyA(object->tszName, kButtons[index]);
    return DI_OK;
  }

#define NOT_THERE(method, ...)                \
  STDMETHODIMP method(__VA_ARGS__) override { \
    return E_NOTIMPL;                         \
  }
  NOT_THERE(EnumObjects, LPDIENUMDEVICEOBJECTSCALLBACKA, void*, DWORD)
  NOT_THERE(GetDeviceData, DWORD, DIDEVICEOBJECTDATA*, DWORD*, DWORD)
  NOT_THERE(SetEventNotification, HANDLE)
  NOT_THERE(GetDeviceInfo, DIDEVICEINSTANCEA*)
  NOT_THERE(RunControlPanel, HWND, DWORD)
  NOT_THERE(Initialize, HINSTANCE, DWORD, REFGUID)
  NOT_THERE(CreateEffect, REFGUID, const DIEFFECT*, IDirectInputEffect**, IUnknown*)
  NOT_THERE(EnumEffects, LPDIENUMEFFECTSCALLBACKA, void*, DWORD)
  NOT_THERE(GetEffectInfo, DIEFFECTINFOA*, REFGUID)
  NOT_THERE(GetForceFeedbackState, DWORD*)
  NOT_THERE(SendForceFeedbackCommand, DWORD)
  NOT_THERE(EnumCreatedEffectObjects, LPDIENUMCREATEDEFFECTOBJECTSCALLBACK, void*, DWORD)
  NOT_THERE(Escape, DIEFFESCAPE*)
  NOT_THERE(SendDeviceData, DWORD, const DIDEVICEOBJECTDATA*, DWORD*, DWORD)

 private:
  HRESULT SetRange(const DIPROPRANGE& range) {
    if (is_pad_ && (range.lMin != minimum_ || range.lMax != maximum_)) return DIERR_UNSUPPORTED;
    minimum_ = range.lMin;
    maximum_ = range.lMax;
    Log(Format("range %ld %ld", minimum_, maximum_));
    return DI_OK;
  }

  bool is_pad_;
  bool is_acquired_ = false;
  DWORD state_size_ = 0;
  LONG minimum_ = 0;
  LONG maximum_ = 65535;
  std::map<LONG, DWORD> numbers_;
  DIJOYSTATE state_{};
};

}  // namespace

ComPtr<IDirectInputDevice2A> MakeJoystick(const JoystickModel& model) {
  return ComPtr<IDirectInputDevice2A>::adopt(new Joystick(model.is_pad));
}

}  // namespace tolvex::standin
