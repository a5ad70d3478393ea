// The machine's first audio mixer: finding its controls, and reading and writing them.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/handles.h"

namespace tolvex {

// A control by what it is for: MIXERLINE_COMPONENTTYPE_ and MIXERCONTROL_CONTROLTYPE_ values.
struct MixerPlace {
  DWORD destination;
  std::optional<DWORD> source;  // none for a control of the destination line itself
  DWORD control_type;
};

struct MixerControl {
  DWORD id;
  DWORD type;
  DWORD channel_count;  // of its line
  DWORD minimum;
  DWORD maximum;
  DWORD item_count;  // 0 unless the control is a list
};

// One for each channel, or for each item of a list.
using MixerValues = std::vector<DWORD>;

class Mixer {
 public:
  // A `listener` is sent MM_MIXM_CONTROL_CHANGE for as long as the mixer is open.
  static std::optional<Mixer> Open(HWND listener = nullptr);

  HMIXER Handle() const { return handle_.get(); }
  std::string Name() const;

  std::optional<MixerControl> FindControl(const MixerPlace& place) const;

  // The item of a list that stands for a line of that type, or failing that has that name.
  std::optional<size_t> FindItem(const MixerControl& list, DWORD line_type,
                                 const std::string& name) const;

  // With one channel, a value stands for all the channels of the line. A list has only one.
  std::optional<MixerValues> Read(const MixerControl& control, DWORD channel_count = 1) const;
  bool Write(const MixerControl& control, MixerValues values) const;

 private:
  explicit Mixer(HMIXER handle) : handle_(handle) {}

  HMIXEROBJ Object() const { return reinterpret_cast<HMIXEROBJ>(Handle()); }
  std::optional<MIXERLINEA> GetLine(MIXERLINEA query, DWORD query_kind) const;
  std::optional<MIXERLINEA> FindLine(const MixerPlace& place) const;

  UniqueHandleOf<HMIXER, mixerClose> handle_;
};

}  // namespace tolvex
