#include "objects/system/directx/direct_input.h"

#include "framework/application.h"

namespace tolvex {
namespace {

constexpr DWORD kBufferSize = 16;
constexpr AxisRange kRange = {-10000, 10000};
constexpr DWORD kSaturation = 9500;
constexpr int kAcquireAttempts = 10;

ComPtr<IDirectInputA> CreateDirectInput() {
  ComPtr<IDirectInputA> input;
  if (FAILED(CoCreateInstance(CLSID_DirectInput, nullptr, CLSCTX_INPROC_SERVER, IID_IDirectInputA,
                              input.putVoid())) ||
      FAILED(input->Initialize(GetAppInstance(), DIRECTINPUT_VERSION))) {
    return nullptr;
  }
  return input;
}

BOOL CALLBACK CollectDevice(const DIDEVICEINSTANCEA* device, void* list) try {
  static_cast<std::vector<DIDEVICEINSTANCEA>*>(list)->push_back(*device);
  return DIENUM_CONTINUE;
} catch (const std::bad_alloc&) {
  return DIENUM_STOP;
}

// `how` is DIPH_DEVICE for the whole device, and DIPH_BYOFFSET for the X axis.
template <typename Property>
Property NewProperty(DWORD how) {
  return {.diph = {sizeof(Property), sizeof(DIPROPHEADER), 0, how}};
}

}  // namespace

std::vector<DIDEVICEINSTANCEA> ListJoysticks() {
  std::vector<DIDEVICEINSTANCEA> devices;
  if (const auto input = CreateDirectInput()) {
    input->EnumDevices(DIDEVTYPE_JOYSTICK, CollectDevice, &devices, DIEDFL_ATTACHEDONLY);
  }
  return devices;
}

std::optional<JoystickDevice> JoystickDevice::open(const GUID& id, HWND window) {
  const auto input = CreateDirectInput();
  ComPtr<IDirectInputDeviceA> device;
  JoystickDevice joystick;
  if (!input || FAILED(input->CreateDevice(id, device.put(), nullptr)) ||
      FAILED(device->QueryInterface(IID_IDirectInputDevice2A, joystick.device_.putVoid())) ||
      FAILED(joystick.device_->SetDataFormat(&c_dfDIJoystick)) || !joystick.configure() ||
      FAILED(joystick.device_->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_BACKGROUND))) {
    return std::nullopt;
  }
  joystick.acquire();
  return joystick;
}

JoystickDevice::~JoystickDevice() {
  if (device_) device_->Unacquire();
}

bool JoystickDevice::configure() {
  if (!setNumber(DIPROP_BUFFERSIZE, kBufferSize)) return false;
  if (!setNumber(DIPROP_AXISMODE, DIPROPAXISMODE_ABS)) return false;
  if (!setRange(kRange)) {
    const auto own = axisRange();
    if (!own || !setRange(*own)) return false;
  }
  if (!setNumber(DIPROP_DEADZONE, kDeadZone)) return false;
  if (!setNumber(DIPROP_SATURATION, kSaturation)) return false;

  DIDEVCAPS capabilities{.dwSize = sizeof capabilities};
  if (FAILED(device_->GetCapabilities(&capabilities))) return false;
  return !(capabilities.dwFlags & DIDC_FORCEFEEDBACK) ||
         setNumber(DIPROP_AUTOCENTER, DIPROPAUTOCENTER_OFF);
}

bool JoystickDevice::setNumber(REFGUID property, DWORD value) {
  auto number = NewProperty<DIPROPDWORD>(DIPH_DEVICE);
  number.dwData = value;
  return SUCCEEDED(device_->SetProperty(property, &number.diph));
}

bool JoystickDevice::setRange(AxisRange range) {
  auto property = NewProperty<DIPROPRANGE>(DIPH_DEVICE);
  property.lMin = range.minimum;
  property.lMax = range.maximum;
  return SUCCEEDED(device_->SetProperty(DIPROP_RANGE, &property.diph));
}

void JoystickDevice::acquire() {
  for (int attempt = 0; attempt < kAcquireAttempts; ++attempt) {
    if (device_->Acquire() != DIERR_INPUTLOST) return;
  }
}

std::optional<DIJOYSTATE> JoystickDevice::poll() {
  device_->Poll();
  DIJOYSTATE state{};
  const HRESULT result = device_->GetDeviceState(sizeof state, &state);
  // DirectInput reports a loss once, and after that only that the device is not acquired.
  if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) acquire();
  return SUCCEEDED(result) ? std::optional(state) : std::nullopt;
}

std::optional<AxisRange> JoystickDevice::axisRange() const {
  auto range = NewProperty<DIPROPRANGE>(DIPH_BYOFFSET);
  if (FAILED(device_->GetProperty(DIPROP_RANGE, &range.diph))) return std::nullopt;
  return AxisRange{range.lMin, range.lMax};
}

std::optional<DWORD> JoystickDevice::deadZone() const {
  auto zone = NewProperty<DIPROPDWORD>(DIPH_BYOFFSET);
  if (FAILED(device_->GetProperty(DIPROP_DEADZONE, &zone.diph))) return std::nullopt;
  return zone.dwData;
}

std::vector<std::string> JoystickDevice::buttonNames() const {
  std::vector<std::string> names;
  for (int index = 0; index < kMaxButtons; ++index) {
    DIDEVICEOBJECTINSTANCEA button{.dwSize = sizeof button};
    if (FAILED(device_->GetObjectInfo(&button, DIJOFS_BUTTON(index), DIPH_BYOFFSET))) break;
    names.push_back(button.tszName);
  }
  return names;
}

}  // namespace tolvex
