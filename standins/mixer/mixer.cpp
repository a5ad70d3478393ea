// A mixer with source lines, behind the system's mixer calls. See README.md.
#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <map>
#include <span>
#include <vector>

#include "base/format.h"
#include "standins/call_log.h"
#include "standins/import_patch.h"

#define EXPORT extern "C" [[gnu::dllexport]]

namespace tolvex::standin {
namespace {

struct Line {
  DWORD id;
  DWORD destination;
  DWORD type;
  DWORD channels = 2;
  DWORD minimum = 0;
  DWORD maximum = 65535;

  bool isSource() const { return type >= MIXERLINE_COMPONENTTYPE_SRC_FIRST; }
};

constexpr DWORD kCdLine = 5;
constexpr DWORD kRecordingLine = 10;
constexpr DWORD kMute = 1, kVolume = 2, kList = 3;  // the last digit of a control's id
constexpr DWORD kListId = kRecordingLine * 10 + kList;
constexpr DWORD kItemCount = 3;

struct Card {
  std::vector<Line> lines = {
      {1, 0, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS},
      {2, 0, MIXERLINE_COMPONENTTYPE_SRC_AUXILIARY},
      {3, 0, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT},
      {4, 0, MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER, 6},
      {kCdLine, 0, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC, 2, 100, 300},
      {6, 0, MIXERLINE_COMPONENTTYPE_SRC_LINE},
      {7, 0, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 1},
      {kRecordingLine, 1, MIXERLINE_COMPONENTTYPE_DST_WAVEIN},
      {11, 1, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC},
      {12, 1, MIXERLINE_COMPONENTTYPE_SRC_LINE},
      {13, 1, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, 1},
  };
  std::string model;
  std::map<DWORD, std::vector<DWORD>> values;  // by control
  std::map<HMIXER, HWND> listeners;            // by open handle
  UINT_PTR last_handle = 0x100;
  bool failing = false;
} card;

void Log(const std::string& line) {
  AppendToLog("mixer.log", line);
}

bool IsOpen(auto handle) {
  return card.listeners.contains(reinterpret_cast<HMIXER>(handle));
}

const Line* FindLine(auto matches) {
  const auto found = std::ranges::find_if(card.lines, matches);
  return found == card.lines.end() ? nullptr : &*found;
}

void Announce(DWORD control) {
  for (const auto& [handle, window] : card.listeners) {
    if (window) PostMessageA(window, MM_MIXM_CONTROL_CHANGE, WPARAM(handle), control);
  }
}

UINT WINAPI CountMixers() {
  return 1;
}

MMRESULT WINAPI Open(HMIXER* handle, UINT device, HWND callback, DWORD_PTR, DWORD flags) {
  if (device != 0) return MMSYSERR_BADDEVICEID;
  *handle = reinterpret_cast<HMIXER>(++card.last_handle);
  card.listeners[*handle] = flags & CALLBACK_WINDOW ? callback : nullptr;
  Log("open");
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Close(HMIXER handle) {
  Log("close");
  return card.listeners.erase(handle) ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT WINAPI GetCapabilities(UINT_PTR handle, MIXERCAPSA* capabilities, UINT) {
  if (!IsOpen(handle)) return MMSYSERR_INVALHANDLE;
  *capabilities = {.cDestinations = 2};
  lstrcpyA(capabilities->szPname, "Stand-in mixer");
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetLine(HMIXEROBJ handle, MIXERLINEA* info, DWORD flags) {
  if (!IsOpen(handle) || info->cbStruct != sizeof *info) return MMSYSERR_INVALPARAM;
  DWORD sources_before = 0;
  const Line* const line = FindLine([&](const Line& line) {
    const DWORD query = flags & MIXER_GETLINEINFOF_QUERYMASK;
    if (query == MIXER_GETLINEINFOF_COMPONENTTYPE) return line.type == info->dwComponentType;
    if (query == MIXER_GETLINEINFOF_LINEID) return line.id == info->dwLineID;
    return query == MIXER_GETLINEINFOF_SOURCE && line.isSource() &&
           line.destination == info->dwDestination && sources_before++ == info->dwSource;
  });
  if (!line) return MIXERR_INVALLINE;
  info->dwLineID = line->id;
  info->dwDestination = line->destination;
  info->dwComponentType = line->type;
  info->cChannels = line->channels;
  info->cConnections = std::ranges::count_if(card.lines, [&](const Line& other) {
    return !line->isSource() && other.isSource() && other.destination == line->destination;
  });
  return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetControl(HMIXEROBJ handle, MIXERLINECONTROLSA* query, DWORD flags) {
  const Line* const line = FindLine([&](const Line& line) { return line.id == query->dwLineID; });
  if (!IsOpen(handle) || !line || !(flags & MIXER_GETLINECONTROLSF_ONEBYTYPE)) {
    return MMSYSERR_INVALPARAM;
  }
  const DWORD type = query->dwControlType;
  const DWORD list_type =
      card.model == "mux" ? MIXERCONTROL_CONTROLTYPE_MUX : MIXERCONTROL_CONTROLTYPE_MIXER;
  MIXERCONTROLA& control = *query->pamxctrl;
  control = {.cbStruct = sizeof control, .dwControlType = type};
  control.Bounds.dwMaximum = 1;
  if (type == MIXERCONTROL_CONTROLTYPE_MUTE) {
    control.dwControlID = line->id * 10 + kMute;
  } else if (type == MIXERCONTROL_CONTROLTYPE_VOLUME) {
    control.dwControlID = line->id * 10 + kVolume;
    control.Bounds.dwMinimum = line->minimum;
    control.Bounds.dwMaximum = line->maximum;
  } else if (type == list_type && line->id == kRecordingLine) {
    control.dwControlID = kListId;
    control.fdwControl = MIXERCONTROL_CONTROLF_MULTIPLE | MIXERCONTROL_CONTROLF_UNIFORM;
    control.cMultipleItems = kItemCount;
  }
  return control.dwControlID ? MMSYSERR_NOERROR : MIXERR_INVALCONTROL;
}

// The caller's room for a control's details; empty unless the request fits the control.
template <typename Detail>
std::span<Detail> DetailsIn(HMIXEROBJ handle, const MIXERCONTROLDETAILS& request) {
  const bool is_list = request.dwControlID == kListId;
  const size_t count = request.cChannels * (is_list ? kItemCount : 1);
  const bool fits = IsOpen(handle) && !card.failing && request.cbDetails == sizeof(Detail) &&
                    request.cMultipleItems == (is_list ? kItemCount : 0) &&
                    count <= card.values[request.dwControlID].size();
  return {static_cast<Detail*>(request.paDetails), fits ? count : 0};
}

MMRESULT GetItems(std::span<MIXERCONTROLDETAILS_LISTTEXTA> items) {
  constexpr const char* kEnglish[] = {"CD", "Line In", "Microphone"};
  constexpr const char* kFrench[] = {"CD", "Ligne", "Micro"};
  for (size_t index = 0; index < items.size(); ++index) {
    items[index].dwParam1 = card.model == "mux" ? kRecordingLine + 1 + index : 0;
    lstrcpyA(items[index].szName, (card.model == "mixer" ? kEnglish : kFrench)[index]);
  }
  return items.empty() ? MMSYSERR_INVALPARAM : MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetDetails(HMIXEROBJ handle, MIXERCONTROLDETAILS* request, DWORD flags) {
  if (flags & MIXER_GETCONTROLDETAILSF_LISTTEXT) {
    return GetItems(DetailsIn<MIXERCONTROLDETAILS_LISTTEXTA>(handle, *request));
  }
  const auto details = DetailsIn<DWORD>(handle, *request);
  std::copy_n(card.values[request->dwControlID].begin(), details.size(), details.begin());
  return details.empty() ? MMSYSERR_INVALPARAM : MMSYSERR_NOERROR;
}

void ChooseOnly(size_t item) {
  card.values[kListId].assign(kItemCount, 0);
  card.values[kListId].at(item) = 1;
}

MMRESULT WINAPI SetDetails(HMIXEROBJ handle, MIXERCONTROLDETAILS* request, DWORD) {
  const auto details = DetailsIn<DWORD>(handle, *request);
  if (details.empty()) return MMSYSERR_INVALPARAM;
  std::string line = Format("set %lu:", request->dwControlID);
  for (const DWORD value : details) line += Format(" %lu", value);
  Log(line);

  std::vector<DWORD>& values = card.values[request->dwControlID];
  if (request->dwControlID == kListId && card.model == "mux") {
    // It always has one source, which is the one that was not on before.
    size_t item = 0;
    while (item < kItemCount && (!details[item] || values[item])) ++item;
    if (item < kItemCount) ChooseOnly(item);
  } else {
    if (details.size() == 1) std::ranges::fill(values, details[0]);
    std::ranges::copy(details, values.begin());
  }
  Announce(request->dwControlID);
  return MMSYSERR_NOERROR;
}

}  // namespace

EXPORT int MixerInstall(const char* model) {
  LoadLibraryA("mixer_standin.dll");  // the program now leads here for good
  card.model = model;
  if (card.model == "bare") {
    std::erase_if(card.lines, [](const Line& line) { return line.id == kCdLine; });
  }
  for (const Line& line : card.lines) {
    card.values[line.id * 10 + kMute].assign(line.channels, 0);
    card.values[line.id * 10 + kVolume].assign(line.channels, line.maximum);
  }
  ChooseOnly(0);
  return ReplaceImport("mixerGetNumDevs", CountMixers) && ReplaceImport("mixerOpen", Open) &&
         ReplaceImport("mixerClose", Close) && ReplaceImport("mixerGetDevCapsA", GetCapabilities) &&
         ReplaceImport("mixerGetLineInfoA", GetLine) &&
         ReplaceImport("mixerGetLineControlsA", GetControl) &&
         ReplaceImport("mixerGetControlDetailsA", GetDetails) &&
         ReplaceImport("mixerSetControlDetails", SetDetails);
}

EXPORT void MixerTurn(DWORD control, DWORD value) {
  if (control == kListId) {
    ChooseOnly(value);
  } else {
    std::ranges::fill(card.values[control], value);
  }
  Announce(control);
}

EXPORT void MixerFail(int failing) {
  card.failing = failing;
}

}  // namespace tolvex::standin
