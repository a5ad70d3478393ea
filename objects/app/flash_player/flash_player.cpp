#include "objects/app/flash_player/flash_player.h"

#include "engine/runtime/host_members.h"
#include "objects/app/flash_player/forwarding.h"
#include "objects/app/flash_player/movie_clip.h"
#include "objects/app/flash_player/movie_data.h"
#include "objects/app/window/window.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

// Every member is written as one of these, and runs only while there is a control.
using PlayerOperation = ScriptValue (*)(HostCall& call, IDispatch* flash);

template <PlayerOperation kOperation>
ScriptValue RunMethod(HostCall& call) {
  const ComPtr<IDispatch> flash(HostOf(call.ctx).FlashDispatch());
  return flash ? kOperation(call, flash.get()) : Undefined();
}

template <PlayerOperation kOperation>
ScriptValue RunGetter(HostCall& call) {
  return HostOf(call.ctx).FlashDispatch() ? RunMethod<kOperation>(call) : call.decline();
}

template <PlayerOperation kOperation>
void RunSetter(HostCall& call) {
  RunGetter<kOperation>(call);
}

template <void (FlashBindings::*kChange)(std::u16string_view)>
ScriptValue ChangeBindings(HostCall& call, IDispatch*) {
  for (const ScriptValue& name : call.arguments()) {
    if (name.isString()) (call.state<FlashBindings>().*kChange)(StringUnits(name));
  }
  return Undefined();
}

ScriptValue UnbindAll(HostCall& call, IDispatch*) {
  call.state<FlashBindings>().unbindAll();
  return Undefined();
}

ScriptValue UpdateData(HostCall& call, IDispatch* flash) {
  if (!call.has(0) || call.toBoolean(0)) {
    call.state<FlashBindings>().pull(call.ctx, flash);
  } else {
    call.state<FlashBindings>().push(call.ctx, flash);
  }
  return Undefined();
}

ScriptValue GetBound(HostCall& call, IDispatch*) {
  return ReadBoundName(call, call.state<FlashBindings>(), AnsiToUtf16(call.name()));
}

// A store to a name that is not bound is accepted and dropped.
ScriptValue SetBound(HostCall& call, IDispatch*) {
  call.state<FlashBindings>().store(call.ctx, AnsiToUtf16(call.name()), call.arg(0));
  return Undefined();
}

ScriptValue GetControlWindow(HostCall& call, IDispatch*) {
  return KeepWindowInGlobal(call.ctx, "$_TOLVEX_FLASHPLAYER_WINDOW_",
                            HostOf(call.ctx).FlashControlWindow());
}

ScriptValue SetContextMenuHandler(HostCall& call, IDispatch* flash) {
  SetWindowContextMenuHandler(call.ctx, GetControlWindow(call, flash), call.arg(0));
  return Undefined();
}

ScriptValue ToString(HostCall& call, IDispatch*) {
  return call.string("[object FlashPlayer]");
}

ScriptValue Ignore(HostCall&, IDispatch*) {
  return Undefined();
}

// What an integer member gives when the control does not answer, where that is not 0.
constexpr int kUnknown = -1;

template <PlayerOperation kOperation>
constexpr Member PlayerMethod(const char* name, int failure = 0) {
  return StaticMethod(name, RunMethod<kOperation>, failure);
}

template <PlayerOperation kGet, PlayerOperation kSet>
constexpr Member PlayerProperty(const char* name, int failure = 0) {
  return StaticProperty(name, RunGetter<kGet>, RunSetter<kSet>, failure);
}

template <const auto& kGet, const auto& kPut>
constexpr Member ControlProperty(const char* name) {
  return PlayerProperty<Forward<kGet>, Forward<kPut>>(name);
}

// A name of getMovieInfo's result. It is only here to be interned, and acts as any other name does.
constexpr Member ResultField(const char* name) {
  return PlayerProperty<GetBound, SetBound>(name);
}

constexpr Member kMembers[] = {
    PlayerMethod<ChangeBindings<&FlashBindings::bind>>("bindData"),
    PlayerMethod<ChangeBindings<&FlashBindings::unbind>>("unbindData"),
    PlayerMethod<UnbindAll>("unbindAll"),
    PlayerMethod<UpdateData>("updateData"),
    PlayerMethod<GetMovieArray>("getArray"),
    PlayerMethod<PutMovieArray>("putArray"),
    PlayerMethod<GetMovieObject>("getObject"),
    PlayerMethod<PutMovieObject>("putObject"),
    PlayerMethod<MovieToWindow>("movieToWindow"),
    PlayerMethod<Forward<FlashSetZoomRect>>("setZoomRect"),
    PlayerMethod<Forward<FlashZoom>>("zoom"),
    PlayerMethod<Forward<FlashPan>>("pan"),
    PlayerMethod<Forward<FlashPlay>>("play"),
    PlayerMethod<Forward<FlashStop>>("stop"),
    PlayerMethod<Forward<FlashBack>>("back"),
    PlayerMethod<Forward<FlashForward>>("forward"),
    PlayerMethod<Forward<FlashRewind>>("rewind"),
    PlayerMethod<Forward<FlashStopPlay>>("stopPlay"),
    PlayerMethod<Forward<FlashGotoFrame>>("gotoFrame"),
    PlayerMethod<Forward<FlashCurrentFrame>>("currentFrame", kUnknown),
    PlayerMethod<Forward<FlashIsPlaying>>("isPlaying"),
    PlayerMethod<Forward<FlashPercentLoaded>>("percentLoaded", kUnknown),
    PlayerMethod<Forward<FlashFrameLoaded>>("frameLoaded"),
    PlayerMethod<Forward<FlashFlashVersion>>("flashVersion"),
    PlayerMethod<Forward<FlashLoadMovie>>("loadMovie"),
    PlayerMethod<Forward<FlashSetVariable>>("setVariable"),
    PlayerMethod<Forward<FlashGetVariable>>("getVariable"),
    PlayerMethod<Forward<FlashTGotoFrame>>("targetGotoFrame"),
    PlayerMethod<Forward<FlashTGotoLabel>>("targetGotoLabel"),
    PlayerMethod<Forward<FlashTCurrentFrame>>("targetCurrentFrame", kUnknown),
    PlayerMethod<Forward<FlashTCurrentLabel>>("targetCurrentLabel"),
    PlayerMethod<Forward<FlashTPlay>>("targetPlay"),
    PlayerMethod<Forward<FlashTStopPlay>>("targetStopPlay"),
    PlayerMethod<Forward<FlashTGetProperty>>("targetGetProperty"),
    PlayerMethod<Forward<FlashTSetProperty>>("targetSetProperty"),
    PlayerMethod<Forward<FlashTCallFrame>>("targetCallFrame"),
    PlayerMethod<Forward<FlashTCallLabel>>("targetCallLabel"),
    PlayerMethod<Forward<FlashTGetPropertyNum>>("targetGetPropertyNum"),
    PlayerMethod<Forward<FlashTSetPropertyNum>>("targetSetPropertyNum"),
    PlayerMethod<GetMovieInfo>("getMovieInfo"),
    ResultField("frameSize"),
    ResultField("xMin"),
    ResultField("xMax"),
    ResultField("yMin"),
    ResultField("yMax"),
    ResultField("rate"),
    ResultField("frameCount"),
    ResultField("version"),
    ResultField("size"),
    PlayerProperty<Forward<FlashGetTotalFrames>, Ignore>("totalFrames", kUnknown),
    ControlProperty<FlashGetPlaying, FlashPutPlaying>("playing"),
    ControlProperty<FlashGetQuality, FlashPutQuality>("quality"),
    ControlProperty<FlashGetScaleMode, FlashPutScaleMode>("scaleMode"),
    ControlProperty<FlashGetAlignMode, FlashPutAlignMode>("alignMode"),
    ControlProperty<FlashGetBackgroundColor, FlashPutBackgroundColor>("backgroundColor"),
    ControlProperty<FlashGetLoop, FlashPutLoop>("loop"),
    ControlProperty<FlashGetMovie, FlashPutMovie>("movie"),
    ControlProperty<FlashGetFrameNum, FlashPutFrameNum>("frameNum"),
    ControlProperty<FlashGetWMode, FlashPutWMode>("wmode"),
    ControlProperty<FlashGetSAlign, FlashPutSAlign>("salign"),
    ControlProperty<FlashGetMenu, FlashPutMenu>("menu"),
    ControlProperty<FlashGetBase, FlashPutBase>("base"),
    ControlProperty<FlashGetScale, FlashPutScale>("scale"),
    ControlProperty<FlashGetDeviceFont, FlashPutDeviceFont>("deviceFont"),
    ControlProperty<FlashGetEmbedMovie, FlashPutEmbedMovie>("embedMovie"),
    ControlProperty<FlashGetBGColor, FlashPutBGColor>("bgColor"),
    ControlProperty<FlashGetQuality2, FlashPutQuality2>("quality2"),
    ControlProperty<FlashGetSWRemote, FlashPutSWRemote>("SWRemote"),
    ControlProperty<FlashGetFlashVars, FlashPutFlashVars>("flashVars"),
    PlayerProperty<GetControlWindow, Ignore>("window"),
    PlayerProperty<Ignore, SetContextMenuHandler>("onContextMenu"),
    PlayerMethod<ToString>("toString"),
};

constexpr ClassDefinition kFlashPlayer = {
    .name = "FlashPlayer",
    .members = kMembers,
    .construct = MakeDatalessInstance,
    .call = MakeDatalessInstance,
    .other_get = RunGetter<GetBound>,
    .other_set = RunSetter<SetBound>,
};

}  // namespace

void RegisterFlashPlayerScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kFlashPlayer, std::make_unique<FlashBindings>());
}

}  // namespace tolvex
