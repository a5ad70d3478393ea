#include "framework/mixer.h"

#include <algorithm>

namespace tolvex {
namespace {

template <typename Detail>
MIXERCONTROLDETAILS DetailsOf(const MixerControl& control, std::vector<Detail>& details) {
  MIXERCONTROLDETAILS request{.cbStruct = sizeof request,
                              .dwControlID = control.id,
                              .cChannels = control.item_count ? 1 : DWORD{details.size()},
                              .cbDetails = sizeof(Detail),
                              .paDetails = details.data()};
  request.cMultipleItems = control.item_count;
  return request;
}

}  // namespace

std::optional<Mixer> Mixer::Open(HWND listener) {
  HMIXER handle = nullptr;
  if (mixerGetNumDevs() == 0 || mixerOpen(&handle, 0, reinterpret_cast<DWORD_PTR>(listener), 0,
                                          listener ? CALLBACK_WINDOW : CALLBACK_NULL)) {
    return std::nullopt;
  }
  return Mixer(handle);
}

std::string Mixer::Name() const {
  MIXERCAPSA capabilities{};
  if (mixerGetDevCapsA(reinterpret_cast<UINT_PTR>(Handle()), &capabilities, sizeof capabilities)) {
    return "";
  }
  capabilities.szPname[MAXPNAMELEN - 1] = '\0';
  return capabilities.szPname;
}

std::optional<MIXERLINEA> Mixer::GetLine(MIXERLINEA query, DWORD query_kind) const {
  query.cbStruct = sizeof query;
  if (mixerGetLineInfoA(Object(), &query, MIXER_OBJECTF_HMIXER | query_kind)) return std::nullopt;
  return query;
}

std::optional<MIXERLINEA> Mixer::FindLine(const MixerPlace& place) const {
  const auto destination =
      GetLine({.dwComponentType = place.destination}, MIXER_GETLINEINFOF_COMPONENTTYPE);
  if (!destination || !place.source) return destination;
  for (DWORD index = 0; index < destination->cConnections; ++index) {
    const auto source = GetLine({.dwDestination = destination->dwDestination, .dwSource = index},
                                MIXER_GETLINEINFOF_SOURCE);
    if (source && source->dwComponentType == *place.source) return source;
  }
  return std::nullopt;
}

std::optional<MixerControl> Mixer::FindControl(const MixerPlace& place) const {
  const auto line = FindLine(place);
  if (!line) return std::nullopt;
  MIXERCONTROLA control{.cbStruct = sizeof control};
  MIXERLINECONTROLSA query{.cbStruct = sizeof query,
                           .dwLineID = line->dwLineID,
                           .dwControlType = place.control_type,
                           .cControls = 1,
                           .cbmxctrl = sizeof control,
                           .pamxctrl = &control};
  if (mixerGetLineControlsA(Object(), &query,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE)) {
    return std::nullopt;
  }
  const bool is_list = control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE;
  return MixerControl{.id = control.dwControlID,
                      .type = place.control_type,
                      .channel_count = line->cChannels,
                      .minimum = control.Bounds.dwMinimum,
                      .maximum = control.Bounds.dwMaximum,
                      .item_count = is_list ? control.cMultipleItems : 0};
}

std::optional<size_t> Mixer::FindItem(const MixerControl& list, DWORD line_type,
                                      const std::string& name) const {
  std::vector<MIXERCONTROLDETAILS_LISTTEXTA> items(list.item_count);
  MIXERCONTROLDETAILS request = DetailsOf(list, items);
  if (items.empty() ||
      mixerGetControlDetailsA(Object(), &request,
                              MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_LISTTEXT)) {
    return std::nullopt;
  }
  auto found = std::ranges::find_if(items, [&](const auto& item) {
    const auto line = GetLine({.dwLineID = item.dwParam1}, MIXER_GETLINEINFOF_LINEID);
    return line && line->dwComponentType == line_type;
  });
  if (found == items.end()) {
    found = std::ranges::find_if(items, [&](const auto& item) { return item.szName == name; });
  }
  if (found == items.end()) return std::nullopt;
  return found - items.begin();
}

std::optional<MixerValues> Mixer::Read(const MixerControl& control, DWORD channel_count) const {
  MixerValues values(control.item_count ? control.item_count : channel_count);
  MIXERCONTROLDETAILS request = DetailsOf(control, values);
  if (mixerGetControlDetailsA(Object(), &request, MIXER_OBJECTF_HMIXER)) return std::nullopt;
  return values;
}

bool Mixer::Write(const MixerControl& control, MixerValues values) const {
  MIXERCONTROLDETAILS request = DetailsOf(control, values);
  return mixerSetControlDetails(Object(), &request, MIXER_OBJECTF_HMIXER) == MMSYSERR_NOERROR;
}

}  // namespace tolvex
