#include "projector/speaker_mute.h"

#include <windows.h>

#include <mmsystem.h>

#include <optional>
#include <utility>

#include "framework/handles.h"

namespace tolvex {
namespace {

std::optional<DWORD> FindMuteControl(HMIXEROBJ mixer) {
  MIXERLINEA line{.cbStruct = sizeof line, .dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS};
  if (mixerGetLineInfoA(mixer, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE)) {
    return std::nullopt;
  }
  MIXERCONTROLA control{.cbStruct = sizeof control};
  MIXERLINECONTROLSA query{.cbStruct = sizeof query,
                           .dwLineID = line.dwLineID,
                           .dwControlType = MIXERCONTROL_CONTROLTYPE_MUTE,
                           .cControls = 1,
                           .cbmxctrl = sizeof control,
                           .pamxctrl = &control};
  if (mixerGetLineControlsA(mixer, &query,
                            MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE)) {
    return std::nullopt;
  }
  return control.dwControlID;
}

// True when this changed the state.
bool SetSpeakersMuted(bool muted) {
  HMIXER opened = nullptr;
  if (mixerGetNumDevs() == 0 || mixerOpen(&opened, 0, 0, 0, MIXER_OBJECTF_MIXER)) return false;
  const UniqueHandleOf<HMIXER, mixerClose> owner(opened);
  const auto mixer = reinterpret_cast<HMIXEROBJ>(opened);
  const auto control = FindMuteControl(mixer);
  if (!control) return false;

  MIXERCONTROLDETAILS_BOOLEAN state{};
  MIXERCONTROLDETAILS details{.cbStruct = sizeof details,
                              .dwControlID = *control,
                              .cChannels = 1,
                              .cbDetails = sizeof state,
                              .paDetails = &state};
  if (mixerGetControlDetailsA(mixer, &details, MIXER_OBJECTF_HMIXER)) return false;
  if ((state.fValue != 0) == muted) return false;
  state.fValue = muted;
  return mixerSetControlDetails(mixer, &details, MIXER_OBJECTF_HMIXER) == MMSYSERR_NOERROR;
}

}  // namespace

void SpeakerMute::Apply() {
  if (SetSpeakersMuted(true)) muted_by_us_ = true;
}

void SpeakerMute::Restore() {
  if (std::exchange(muted_by_us_, false)) SetSpeakersMuted(false);
}

}  // namespace tolvex
