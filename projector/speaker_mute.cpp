/*
 * Mutes the speaker line through the system mixer and later takes back only its own change:
 * speakers that were muted beforehand stay muted.
 */
#include "projector/speaker_mute.h"

#include <utility>

#include "framework/mixer.h"

namespace tolvex {
namespace {

// True when this changed the state.
bool SetSpeakersMuted(bool muted) {
  const auto mixer = Mixer::Open();
  if (!mixer) return false;
  const auto control = mixer->FindControl({.destination = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS,
                                           .control_type = MIXERCONTROL_CONTROLTYPE_MUTE});
  const auto state = control ? mixer->Read(*control) : std::nullopt;
  return state && (state->front() != 0) != muted && mixer->Write(*control, {muted});
}

}  // namespace

void SpeakerMute::Apply() {
  // The flag is only set here: a second Apply changes nothing, and its false must not erase the
  // first one's true.
  if (SetSpeakersMuted(true)) muted_by_us_ = true;
}

void SpeakerMute::Restore() {
  if (std::exchange(muted_by_us_, false)) SetSpeakersMuted(false);
}

}  // namespace tolvex
