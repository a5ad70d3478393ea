/*
 * Connects the controls of one system mixer to script properties and events. The first Sound opens
 * the mixer and looks up a control for each slot; the end of the last one closes it and empties
 * the slots. Each property or event carries a Control as its key, which is the index of the slot
 * that getters, setters and notifications share. In the other direction, the hook takes the id of
 * a changed control back to a slot and calls the script handler kept there, with a new Sound as
 * argument.
 */
#include "objects/system/sound/sound.h"

#include <algorithm>
#include <array>

#include "engine/runtime/host_members.h"
#include "framework/mixer.h"
#include "objects/host/class_hooks.h"
#include "objects/host/class_host.h"
#include "objects/system/sound/mixer_levels.h"

namespace tolvex {
namespace {

// These index MixerState::slots, so kControlCount is the array's size and must stay last. The
// lookup functions fill a slot and the one after it, so pairs must stay together: kWaveMute is 2
// and kWaveVolume has to be 3. Each recording Select is followed by its Level for the same reason.
enum Control {
  kMasterMute,
  kMasterVolume,
  kWaveMute,
  kWaveVolume,
  kMidiMute,
  kMidiVolume,
  kCdMute,
  kCdVolume,
  kLineInMute,
  kLineInVolume,
  kMicrophoneMute,
  kMicrophoneVolume,
  kMicrophoneSelect,
  kMicrophoneLevel,
  kLineInSelect,
  kLineInLevel,
  kControlCount,
};

// Both arrays name a class and are template arguments of GetSide, for which a string literal would
// not be allowed.
constexpr char kPlaybackGlobal[] = "_SOund_Playback_";
constexpr char kRecordingGlobal[] = "_SOund_Recording_";
constexpr DWORD kStereo = 2;

// A handler can be assigned even where the control is empty, since Event does not look at the
// control.
struct Slot {
  std::optional<MixerControl> control;  // none when the mixer lacks it
  size_t item = 0;                      // of a recording selection
  ScriptHandler handler;
};

// There is one mixer for all Sound values of an engine. The last of them closes it, at the latest
// when the engine ends.
struct MixerState : ClassState {
  // Empty before the first Sound, after close() and when opening failed.
  std::optional<Mixer> mixer;
  std::string name;
  std::array<Slot, kControlCount> slots;
  int instance_count = 0;

  // Resetting the slots drops the script handlers along with the controls, so the next Sound
  // starts with no events assigned.
  void close() {
    mixer.reset();
    name.clear();
    slots = {};
  }
};

// Declared ahead because Sound needs it, while its body needs kSoundClass, whose members in turn
// create Sounds.
MixerState& MixerOf(EngineContext& ctx);

// `mute` is followed by the volume of the same line.
void FindPlaybackLine(MixerState& state, Control mute, std::optional<DWORD> source) {
  constexpr DWORD kSpeakers = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
  // A control that is not found leaves its slot empty, and the property then reads as undefined.
  state.slots[mute].control =
      state.mixer->FindControl({kSpeakers, source, MIXERCONTROL_CONTROLTYPE_MUTE});
  state.slots[mute + 1].control =
      state.mixer->FindControl({kSpeakers, source, MIXERCONTROL_CONTROLTYPE_VOLUME});
}

// `select` is followed by the volume of the same line.
void FindRecordingLine(MixerState& state, Control select, DWORD source, const char* item_name) {
  constexpr DWORD kWaveIn = MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
  const Mixer& mixer = *state.mixer;
  state.slots[select + 1].control =
      mixer.FindControl({kWaveIn, source, MIXERCONTROL_CONTROLTYPE_VOLUME});

  // The list is sought on the recording destination and not on a source line, so microphone and
  // line-in can share one list and differ only in their item. A MUX, which holds one choice, is
  // preferred to a MIXER, which can hold several.
  auto list = mixer.FindControl({kWaveIn, std::nullopt, MIXERCONTROL_CONTROLTYPE_MUX});
  if (!list) list = mixer.FindControl({kWaveIn, std::nullopt, MIXERCONTROL_CONTROLTYPE_MIXER});
  // Control and item are set together or not at all, so a slot with a list has an item to go with
  // it.
  if (const auto item = list ? mixer.FindItem(*list, source, item_name) : std::nullopt) {
    state.slots[select] = {.control = list, .item = *item};
  }
}

// The mixer tells `listener` of its changes.
void InitMixerControls(MixerState& state, HWND listener) {
  // If this fails the state stays closed, and the next Sound to be constructed tries again.
  state.mixer = Mixer::Open(listener);
  if (!state.mixer) return;
  state.name = state.mixer->Name();
  FindPlaybackLine(state, kMasterMute, std::nullopt);
  FindPlaybackLine(state, kWaveMute, MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT);
  FindPlaybackLine(state, kMidiMute, MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER);
  FindPlaybackLine(state, kCdMute, MIXERLINE_COMPONENTTYPE_SRC_COMPACTDISC);
  FindPlaybackLine(state, kLineInMute, MIXERLINE_COMPONENTTYPE_SRC_LINE);
  FindPlaybackLine(state, kMicrophoneMute, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE);
  FindRecordingLine(state, kMicrophoneSelect, MIXERLINE_COMPONENTTYPE_SRC_MICROPHONE, "Microphone");
  FindRecordingLine(state, kLineInSelect, MIXERLINE_COMPONENTTYPE_SRC_LINE, "Line In");
}

// Its engine's instances end before the state of its classes does.
struct Sound : HostInstance {
  explicit Sound(EngineContext& ctx) : state(MixerOf(ctx)) {
    if (!state.mixer) InitMixerControls(state, HostOf(ctx).MainWindow());
    // Counted even when no mixer could be opened, because the destructor counts down in either
    // case.
    ++state.instance_count;
  }
  ~Sound() override {
    if (--state.instance_count == 0) state.close();
  }

  MixerState& state;
};

// Mutes.

ScriptValue GetMute(HostCall&, const Mixer& mixer, const Slot& slot) {
  const auto values = mixer.Read(*slot.control);
  return values ? Boolean(values->front()) : Undefined();
}

void SetMute(HostCall& call, const Mixer& mixer, const Slot& slot) {
  mixer.Write(*slot.control, {call.toBoolean(0)});
}

// Volumes, in percent. Channels beyond the first two are out of reach.

DWORD ChannelsInUse(const MixerControl& control) {
  // At least 1 even if the control reports 0 channels, since GetVolumeValue takes the first value.
  // A control with 6 channels counts as 2.
  return std::clamp<DWORD>(control.channel_count, 1, kStereo);
}

LevelRange RangeOf(const MixerControl& control) {
  return {control.minimum, control.maximum};
}

// One channel gives a number, two give an array. With a range of 0 to 65535, levels 65535 and
// 32768 become [100, 50]. A failed read is replaced by default values, one for each channel, so
// the result keeps its shape.
ScriptValue GetVolumeValue(HostCall& call, const Mixer& mixer, const Slot& slot) {
  const MixerControl& control = *slot.control;
  const auto percent = [&](DWORD value) {
    return Integer(PercentOfLevel(value, RangeOf(control)));
  };
  const DWORD channels = ChannelsInUse(control);
  const MixerValues values = mixer.Read(control, channels).value_or(MixerValues(channels));
  if (channels == 1) return percent(values.front());
  const ScriptValue pair = NewArrayValue(call.ctx);
  for (const DWORD value : values) ArrayAppend(call.ctx, pair, percent(value));
  return pair;
}

// A plain number or an array of one goes to both channels. With a range of 0 to 65535, [25, 75]
// sets a stereo control to 16383 and 49151, and a control with one channel to 16383. An empty
// array changes nothing.
void SetVolumeValue(HostCall& call, const Mixer& mixer, const Slot& slot) {
  // Rooted because the array is still needed for its second element after converting the first may
  // have run a script.
  const RootedValue given(call.ctx, call.arg(0));
  const bool is_array = given.get().isArray();
  const uint64_t count = is_array ? given.get().array->length : 1;
  if (count == 0) return;

  // A conversion can run a script, which must not close the mixer under us.
  const Sound keep_open(call.ctx);
  const MixerControl& control = *slot.control;
  const auto level = [&](uint64_t index) {
    const ScriptValue percent = is_array ? ArrayElementAt(given.get(), index) : given.get();
    return LevelOfPercent(ValueToInt32(call.ctx, percent), RangeOf(control));
  };
  // All conversions come before the single write, so both channels change together.
  MixerValues values(ChannelsInUse(control), level(0));
  if (values.size() > 1 && count > 1) values[1] = level(1);
  mixer.Write(control, std::move(values));
}

// Recording sources.

ScriptValue GetSelectItem(HostCall&, const Mixer& mixer, const Slot& slot) {
  const auto items = mixer.Read(*slot.control);
  return items ? Boolean((*items)[slot.item]) : Undefined();
}

void SetSelectItem(HostCall& call, const Mixer& mixer, const Slot& slot) {
  // The write covers the whole list, so the present values are read first, and nothing is written
  // when that fails.
  auto items = mixer.Read(*slot.control);
  if (!items) return;
  const bool selected = call.toBoolean(0);
  // A MIXER list would keep several sources. A MUX is left to drop the old one by itself.
  if (selected && slot.control->type == MIXERCONTROL_CONTROLTYPE_MIXER) {
    // Choosing item 2 in 1, 1, 0 gives 0, 0, 0 here and 0, 0, 1 below. Deselecting skips this step
    // and keeps the other sources.
    std::ranges::fill(*items, 0);
  }
  (*items)[slot.item] = selected;
  mixer.Write(*slot.control, std::move(*items));
}

// The members of playback and recording exist only while the mixer is open.

template <auto kGet, auto kSet>
constexpr Member ControlProperty(const char* name, Control control) {
  // The lambdas capture nothing: the accessors come as template arguments, and the control comes
  // back as call.key().
  const Operation get = [](HostCall& call) {
    const MixerState& state = MixerOf(call.ctx);
    if (!state.mixer) return call.decline();
    const Slot& slot = state.slots[call.key()];
    return slot.control ? kGet(call, *state.mixer, slot) : Undefined();
  };
  const Setter set = [](HostCall& call) {
    const MixerState& state = MixerOf(call.ctx);
    if (!state.mixer) call.decline();
    // With the mixer closed the slots are empty, so kSet is not reached after a decline.
    if (const Slot& slot = state.slots[call.key()]; slot.control) kSet(call, *state.mixer, slot);
  };
  return StaticProperty(name, get, set, control);
}

constexpr auto Mute = ControlProperty<GetMute, SetMute>;
constexpr auto Volume = ControlProperty<GetVolumeValue, SetVolumeValue>;
constexpr auto Selection = ControlProperty<GetSelectItem, SetSelectItem>;

// An event has the key of the property it reports on, so onWaveMute keeps its handler in the
// kWaveMute slot.
constexpr Member Event(const char* name, Control control) {
  const Operation get = [](HostCall& call) {
    const MixerState& state = MixerOf(call.ctx);
    return state.mixer ? state.slots[call.key()].handler.get() : call.decline();
  };
  const Setter set = [](HostCall& call) {
    MixerState& state = MixerOf(call.ctx);
    if (state.mixer) return state.slots[call.key()].handler.assign(call.ctx, call.arg(0));
    call.decline();
  };
  return StaticProperty(name, get, set, control);
}

constexpr Member kRecordingMembers[] = {
    Selection("lineInSelect", kLineInSelect),
    Volume("lineInVolume", kLineInLevel),
    Selection("microphoneSelect", kMicrophoneSelect),
    Volume("microphoneVolume", kMicrophoneLevel),
    Event("onLineInSelect", kLineInSelect),
    Event("onLineInVolumeChange", kLineInLevel),
    Event("onMicrophoneSelect", kMicrophoneSelect),
    Event("onMicrophoneVolumeChange", kMicrophoneLevel),
};
constexpr ClassDefinition kRecordingClass = {.name = kRecordingGlobal,
                                             .members = kRecordingMembers,
                                             .to_string = "[object Sound.recording]"};

constexpr Member kPlaybackMembers[] = {
    Mute("masterMute", kMasterMute),
    Volume("masterVolume", kMasterVolume),
    Mute("waveMute", kWaveMute),
    Volume("waveVolume", kWaveVolume),
    Mute("midiMute", kMidiMute),
    Volume("midiVolume", kMidiVolume),
    Mute("CDMute", kCdMute),
    Volume("CDVolume", kCdVolume),
    Mute("lineInMute", kLineInMute),
    Volume("lineInVolume", kLineInVolume),
    Mute("microphoneMute", kMicrophoneMute),
    Volume("microphoneVolume", kMicrophoneVolume),
    Event("onMasterMute", kMasterMute),
    Event("onMasterVolumeChange", kMasterVolume),
    Event("onWaveMute", kWaveMute),
    Event("onWaveVolumeChange", kWaveVolume),
    Event("onMidiMute", kMidiMute),
    Event("onMidiVolumeChange", kMidiVolume),
    Event("onCDMute", kCdMute),
    Event("onCDVolumeChange", kCdVolume),
    Event("onLineInMute", kLineInMute),
    Event("onLineInVolumeChange", kLineInVolume),
    Event("onMicrophoneMute", kMicrophoneMute),
    Event("onMicrophoneVolumeChange", kMicrophoneVolume),
};
constexpr ClassDefinition kPlaybackClass = {
    .name = kPlaybackGlobal, .members = kPlaybackMembers, .to_string = "[object Sound.playback]"};

ScriptValue ConstructSound(HostCall& call) {
  return call.newInstance<Sound>(call.ctx);
}

ScriptValue GetMixerName(HostCall& call) {
  const MixerState& state = MixerOf(call.ctx);
  return state.mixer ? call.string(state.name) : Undefined();
}

template <const char* kGlobal>
ScriptValue GetSide(HostCall& call) {
  return GetGlobal(call.ctx, kGlobal);
}

constexpr Member kSoundMembers[] = {
    StaticProperty("mixerName", GetMixerName),
    StaticProperty("playback", GetSide<kPlaybackGlobal>),
    StaticProperty("recording", GetSide<kRecordingGlobal>),
};
constexpr ClassDefinition kSoundClass = {"Sound", kSoundMembers, ConstructSound, ConstructSound};

// The state belongs to kSoundClass alone. Playback and recording members come here for it too,
// having none of their own.
MixerState& MixerOf(EngineContext& ctx) {
  return StateOf<MixerState>(ctx, kSoundClass);
}

void FireSoundEvent(const MixerState& state, Control control) {
  const ScriptHandler& handler = state.slots[control].handler;
  if (!handler) return;
  EngineContext& ctx = *handler.context();
  // The Sound passed to the handler counts as an instance, so the mixer stays open and the slot
  // keeps its handler for as long as that argument lives.
  handler.call(NewInstance<Sound>(ctx, kSoundClass, ctx));
}

// Lines may share a control. The first in this order has the event.
constexpr Control kNotificationOrder[] = {
    kMasterMute,   kMasterVolume, kWaveMute,         kWaveVolume,
    kMidiMute,     kMidiVolume,   kCdMute,           kCdVolume,
    kLineInMute,   kLineInVolume, kMicrophoneMute,   kMicrophoneVolume,
    kLineInSelect, kLineInLevel,  kMicrophoneSelect, kMicrophoneLevel,
};

}  // namespace

void RegisterSoundScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kSoundClass, std::make_unique<MixerState>());
  DefineClass(ctx, kRecordingClass);
  DefineClass(ctx, kPlaybackClass);
}

namespace {

void OnMixerControlChange(ScriptClassHost& host, HANDLE mixer, DWORD control_id) {
  EngineContext* const ctx = host.CurrentEngine();
  if (!ctx) return;
  const MixerState& state = MixerOf(*ctx);
  // Control ids mean something only within one mixer, so a message from any other handle is
  // dropped before ids are compared.
  if (!state.mixer || state.mixer->Handle() != mixer) return;
  const Control* const changed = std::ranges::find_if(kNotificationOrder, [&](Control control) {
    return state.slots[control].control && state.slots[control].control->id == control_id;
  });
  if (changed == std::end(kNotificationOrder)) return;
  // A shared list is found as kLineInSelect, which comes first in the order. A list that only the
  // microphone has is found as kMicrophoneSelect.
  if (*changed != kLineInSelect && *changed != kMicrophoneSelect) {
    return FireSoundEvent(state, *changed);
  }
  // Both are items of one list, and the message does not say which item changed.
  FireSoundEvent(state, kLineInSelect);
  // The first handler may have led to the mixer being closed. The slot is then empty and this call
  // does nothing.
  FireSoundEvent(state, kMicrophoneSelect);
}

}  // namespace

void InstallSoundHooks(ScriptClassHooks& hooks) {
  hooks.mixer_control_change = OnMixerControlChange;
}

}  // namespace tolvex
