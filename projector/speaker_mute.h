// Silencing the speakers of the first mixer for as long as the projector runs: its end restores
// them.
#pragma once

namespace tolvex {

class SpeakerMute {
 public:
  SpeakerMute() = default;
  SpeakerMute(const SpeakerMute&) = delete;
  SpeakerMute& operator=(const SpeakerMute&) = delete;
  ~SpeakerMute() { Restore(); }

  // Does nothing when they are muted already, or when there are none.
  void Apply();

  // Undoes what Apply changed, however often that was called.
  void Restore();

 private:
  bool muted_by_us_ = false;
};

}  // namespace tolvex
