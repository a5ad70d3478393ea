#include "objects/system/mci/media_device.h"

#include <digitalv.h>

#include <utility>

#include "base/ascii.h"
#include "framework/ansi_text.h"
#include "framework/application.h"
#include "framework/paint_dc.h"

namespace tolvex {
namespace {

constexpr char kPlaybackWindowClass[] = "Tolvex_Playback_Window";

template <typename Parameters>
MCIERROR SendCommand(MCIDEVICEID device, UINT command, DWORD flags, Parameters&& parameters) {
  return mciSendCommandA(device, command, flags, reinterpret_cast<DWORD_PTR>(&parameters));
}

const char* TextOrNull(const std::optional<std::string>& text) {
  return text ? text->c_str() : nullptr;
}

// MCI_MAX_DEVICE_TYPE_LENGTH, of which the NUL takes one. The drivers copy a device's type into
// buffers of that size, and a longer one overruns them.
constexpr size_t kLongestDeviceType = 79;

// Unset, or set to a text that fits.
bool Fits(const std::optional<std::string>& text, size_t longest) {
  return !text || Bounded(text, longest);
}

// MCIERR_ codes of texts that MCI is not given, because they would not fit.
MCIERROR UnfitText(const MciSettings& given) {
  if (!Fits(given.device_type, kLongestDeviceType) || !Fits(given.alias, kLongestAnsiText)) {
    return MCIERR_DEVICE_LENGTH;
  }
  return Fits(given.file_name, kLongestAnsiPath) ? 0 : MCIERR_FILENAME_REQUIRED;
}

}  // namespace

void RegisterPlaybackWindowClass() {
  const WNDCLASSA window_class{.style = CS_HREDRAW | CS_VREDRAW,
                               .lpfnWndProc = DefWindowProcA,
                               .hInstance = GetAppInstance(),
                               .hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1),
                               .lpszClassName = kPlaybackWindowClass};
  RegisterClassA(&window_class);  // fails, and need not succeed, for every engine but the first
}

std::string MciErrorText(MCIERROR error) {
  constexpr size_t kLongestText = 128;
  char text[kLongestText + 1] = {};
  mciGetErrorStringA(error, text, sizeof text);
  return text;
}

MediaDevice::MediaDevice(HWND parent) {
  CreateEx(0, kPlaybackWindowClass, "Playback", WS_CHILD, {}, parent);
}

MediaDevice::~MediaDevice() {
  if (id_) SendCommand(std::exchange(id_, 0), MCI_CLOSE, 0, MCI_GENERIC_PARMS{});
}

template <typename Parameters>
bool MediaDevice::send(UINT command, DWORD flags, Parameters&& parameters) {
  if (settings.notify) flags |= MCI_NOTIFY;
  if (settings.wait) flags |= MCI_WAIT;
  parameters.dwCallback = reinterpret_cast<DWORD_PTR>(GetSafeHwnd());
  last_error_ = SendCommand(command == MCI_OPEN ? 0 : id_, command, flags, parameters);
  return last_error_ == 0;
}

void MediaDevice::open() {
  // One object holds one device: the one before would stay open, with its alias, for good. It
  // closes without notice, as the script asked for an open and hears of that alone.
  if (id_) {
    last_error_ = SendCommand(id_, MCI_CLOSE, 0, MCI_GENERIC_PARMS{});
    if (last_error_ != 0) return;
    id_ = 0;
    hideVideo();
  }
  const MciSettings given = settings;  // a driver may pump messages while it holds these texts
  if (const MCIERROR unfit = UnfitText(given)) {
    last_error_ = unfit;
    return;
  }
  MCI_OPEN_PARMSA request{.lpstrDeviceType = TextOrNull(given.device_type),
                          .lpstrElementName = TextOrNull(given.file_name),
                          .lpstrAlias = TextOrNull(given.alias)};
  DWORD flags = MCI_OPEN_ALIAS;
  if (given.sharable) flags |= MCI_OPEN_SHAREABLE;
  if (given.device_type && !given.device_type->empty()) flags |= MCI_OPEN_TYPE;
  if (given.file_name) flags |= MCI_OPEN_ELEMENT;
  if (!send(MCI_OPEN, flags, request)) return;

  id_ = request.wDeviceID;
  settings.from = settings.to = MciSettings::kUnset;
  if (capability(MCI_GETDEVCAPS_HAS_VIDEO) && GetSafeHwnd()) showVideo();
}

void MediaDevice::showVideo() {
  if (!send(MCI_WINDOW, MCI_DGV_WINDOW_HWND, MCI_DGV_WINDOW_PARMSA{.hWnd = GetSafeHwnd()})) return;
  SIZE size = {settings.width, settings.height};
  if (size.cx == 0 || size.cy == 0) size = sourceSize().value_or(size);
  send(MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT,
       MCI_DGV_PUT_PARMS{.rc = {0, 0, size.cx, size.cy}});
  SetWindowPos(GetSafeHwnd(), nullptr, settings.left, settings.top, size.cx, size.cy,
               SWP_SHOWWINDOW | SWP_NOZORDER);
}

// An MCI rectangle holds its width and height where a RECT has its right and bottom edges.
std::optional<SIZE> MediaDevice::sourceSize() {
  MCI_DGV_RECT_PARMS source{};
  if (!send(MCI_WHERE, MCI_DGV_WHERE_SOURCE, source)) return std::nullopt;
  return SIZE{source.rc.right, source.rc.bottom};
}

void MediaDevice::close() {
  const bool closed = send(MCI_CLOSE, 0, MCI_GENERIC_PARMS{});
  if (id_) hideVideo();
  if (closed) id_ = 0;
}

void MediaDevice::hideVideo() {
  SetWindowPos(GetSafeHwnd(), nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOZORDER);
}

void MediaDevice::perform(std::string_view verb) {
  const auto is = [&](std::string_view name) { return EqualsIgnoringCase(verb, name); };
  const auto plain = [&](UINT command) { send(command, 0, MCI_GENERIC_PARMS{}); };
  if (is("close")) return close();
  if (is("play")) return runSpan<MCI_PLAY_PARMS>(MCI_PLAY, 0);
  if (is("pause")) return plain(MCI_PAUSE);
  if (is("stop")) return plain(MCI_STOP);
  if (is("resume")) return plain(MCI_RESUME);
  if (is("back")) return step(MCI_DGV_STEP_REVERSE);
  if (is("step")) return step(MCI_DGV_STEP_FRAMES);
  if (is("prev")) return seek(MCI_SEEK_TO_START);
  if (is("next")) return seek(MCI_SEEK_TO_END);
  if (is("seek")) return seek(MCI_TO);
  if (is("eject")) return set(MCI_SET_DOOR_OPEN);
  if (is("save")) return save();
  if (is("update")) return update();
  if (is("where")) return adoptSourceSize();
  if (is("record")) {
    runSpan<MCI_RECORD_PARMS>(MCI_RECORD,
                              settings.overwrite ? MCI_RECORD_OVERWRITE : MCI_RECORD_INSERT);
  }
}

template <typename Parameters>
void MediaDevice::runSpan(UINT command, DWORD flags) {
  if (settings.from >= 0) flags |= MCI_FROM;
  if (settings.to >= 0) flags |= MCI_TO;
  send(command, flags,
       Parameters{.dwFrom = static_cast<DWORD>(settings.from),
                  .dwTo = static_cast<DWORD>(settings.to)});
}

// After a move, playing goes on from where the device now is.
void MediaDevice::step(DWORD flags) {
  if (send(MCI_STEP, flags, MCI_DGV_STEP_PARMS{.dwFrames = static_cast<DWORD>(settings.frames)})) {
    settings.from = MciSettings::kUnset;
  }
}

void MediaDevice::seek(DWORD flags) {
  if (send(MCI_SEEK, flags, MCI_SEEK_PARMS{.dwTo = static_cast<DWORD>(settings.to)})) {
    settings.from = MciSettings::kUnset;
  }
}

void MediaDevice::save() {
  const std::string file = settings.file_name.value_or("");
  if (!AnsiPath(file)) {
    last_error_ = MCIERR_FILENAME_REQUIRED;
    return;
  }
  send(MCI_SAVE, MCI_SAVE_FILE, MCI_SAVE_PARMSA{.lpfilename = file.c_str()});
}

void MediaDevice::update() {
  const ClientDC dc(GetSafeHwnd());
  send(MCI_UPDATE, MCI_DGV_UPDATE_HDC | MCI_DGV_RECT,
       MCI_DGV_UPDATE_PARMS{.rc = {0, 0, settings.width, settings.height}, .hDC = dc.get()});
}

void MediaDevice::adoptSourceSize() {
  if (const auto size = sourceSize()) {
    settings.width = size->cx;
    settings.height = size->cy;
  }
}

DWORD MediaDevice::status(DWORD item, DWORD flags) {
  MCI_STATUS_PARMS request{.dwItem = item};
  if (flags & MCI_TRACK) request.dwTrack = settings.track;
  send(MCI_STATUS, MCI_STATUS_ITEM | flags, request);
  return request.dwReturn;
}

bool MediaDevice::capability(DWORD item) {
  MCI_GETDEVCAPS_PARMS request{.dwItem = item};
  send(MCI_GETDEVCAPS, MCI_GETDEVCAPS_ITEM, request);
  return request.dwReturn != 0;
}

void MediaDevice::set(DWORD flags, MCI_SET_PARMS parameters) {
  send(MCI_SET, flags, parameters);
}

void MediaDevice::setTimeFormat(DWORD format) {
  set(MCI_SET_TIME_FORMAT, {.dwTimeFormat = format});
}

void MediaDevice::applyChannel() {
  const auto turn = [&](DWORD audio, bool on) {
    set(MCI_SET_AUDIO | (on ? MCI_SET_ON : MCI_SET_OFF), {.dwAudio = audio});
  };
  const int channel = settings.channel;
  if (channel == MCI_SET_AUDIO_ALL) turn(MCI_SET_AUDIO_ALL, true);
  if (channel != MCI_SET_AUDIO_LEFT && channel != MCI_SET_AUDIO_RIGHT) return;
  turn(MCI_SET_AUDIO_LEFT, channel == MCI_SET_AUDIO_LEFT);
  turn(MCI_SET_AUDIO_RIGHT, channel == MCI_SET_AUDIO_RIGHT);
}

const MessageMap* MediaDevice::GetMessageMap() const {
  static constexpr MessageEntry kEntries[] = {
      MapMessage<&MediaDevice::OnSize>(WM_SIZE),
      MapMessage<&MediaDevice::OnPaint>(WM_PAINT),
      MapMessage<&MediaDevice::OnMciNotify>(MM_MCINOTIFY),
  };
  static const MessageMap map{kEntries, CWnd::GetMessageMap()};
  return &map;
}

// Some drivers draw into our window, and others put a window of their own inside it.
LRESULT MediaDevice::OnSize(const Message& message) {
  const LRESULT result = Default(message);
  const RECT client = ClientRectOf(GetSafeHwnd());
  if (const HWND child = GetWindow(GetSafeHwnd(), GW_CHILD)) {
    MoveWindow(child, 0, 0, client.right, client.bottom, TRUE);
  } else if (id_) {
    SendCommand(id_, MCI_PUT, MCI_DGV_PUT_DESTINATION | MCI_DGV_RECT,
                MCI_DGV_PUT_PARMS{.rc = client});
  }
  return result;
}

void MediaDevice::OnPaint() {
  const PaintDC dc(GetSafeHwnd());
  if (const HWND child = GetWindow(GetSafeHwnd(), GW_CHILD)) {
    InvalidateRect(child, &dc.area(), FALSE);
  } else if (!id_ ||
             SendCommand(id_, MCI_UPDATE, MCI_DGV_UPDATE_HDC | MCI_DGV_UPDATE_PAINT | MCI_WAIT,
                         MCI_DGV_UPDATE_PARMS{.hDC = dc.get()})) {
    FillRect(dc.get(), &dc.area(), static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
}

}  // namespace tolvex
