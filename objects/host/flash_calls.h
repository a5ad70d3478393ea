// The members of the Flash control that the projector and the classes call, each with its DISPID.
//
// They are called like functions, with the control's interface first:
//   bool played = FlashPlay(flash);
//   std::optional<std::u16string> score = FlashGetVariable(flash, u"score");
// A call on a null interface fails like any other. No failure is reported to the user.
#pragma once

#include "objects/host/flash_member.h"

namespace tolvex {

inline constexpr CLSID kFlashClassId = {
    0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};

// Its arguments are the command and one text.
inline constexpr DISPID kFSCommandEvent = 150;

using FlashText = std::u16string_view;

// Properties.
inline constexpr FlashGetter<long> FlashGetTotalFrames{0x7C};
inline constexpr FlashGetter<bool> FlashGetPlaying{0x7D};
inline constexpr FlashSetter<bool> FlashPutPlaying{0x7D};
inline constexpr FlashGetter<long> FlashGetQuality{0x69};
inline constexpr FlashSetter<long> FlashPutQuality{0x69};
inline constexpr FlashGetter<long> FlashGetScaleMode{0x78};
inline constexpr FlashSetter<long> FlashPutScaleMode{0x78};
inline constexpr FlashGetter<long> FlashGetAlignMode{0x79};
inline constexpr FlashSetter<long> FlashPutAlignMode{0x79};
inline constexpr FlashGetter<long> FlashGetBackgroundColor{0x7B};
inline constexpr FlashSetter<long> FlashPutBackgroundColor{0x7B};
inline constexpr FlashGetter<bool> FlashGetLoop{0x6A};
inline constexpr FlashSetter<bool> FlashPutLoop{0x6A};
inline constexpr FlashGetter<std::u16string> FlashGetMovie{0x66};
inline constexpr FlashSetter<FlashText> FlashPutMovie{0x66};
inline constexpr FlashGetter<long> FlashGetFrameNum{0x6B};
inline constexpr FlashSetter<long> FlashPutFrameNum{0x6B};
inline constexpr FlashGetter<std::u16string> FlashGetWMode{0x85};
inline constexpr FlashSetter<FlashText> FlashPutWMode{0x85};
inline constexpr FlashGetter<std::u16string> FlashGetSAlign{0x86};
inline constexpr FlashSetter<FlashText> FlashPutSAlign{0x86};
inline constexpr FlashGetter<bool> FlashGetMenu{0x87};
inline constexpr FlashSetter<bool> FlashPutMenu{0x87};
inline constexpr FlashGetter<std::u16string> FlashGetBase{0x88};
inline constexpr FlashSetter<FlashText> FlashPutBase{0x88};
inline constexpr FlashGetter<std::u16string> FlashGetScale{0x89};
inline constexpr FlashSetter<FlashText> FlashPutScale{0x89};
inline constexpr FlashGetter<bool> FlashGetDeviceFont{0x8A};
inline constexpr FlashSetter<bool> FlashPutDeviceFont{0x8A};
inline constexpr FlashGetter<bool> FlashGetEmbedMovie{0x8B};
inline constexpr FlashSetter<bool> FlashPutEmbedMovie{0x8B};
inline constexpr FlashGetter<std::u16string> FlashGetBGColor{0x8C};
inline constexpr FlashSetter<FlashText> FlashPutBGColor{0x8C};
inline constexpr FlashGetter<std::u16string> FlashGetQuality2{0x8D};
inline constexpr FlashSetter<FlashText> FlashPutQuality2{0x8D};
inline constexpr FlashGetter<std::u16string> FlashGetSWRemote{0x9F};
inline constexpr FlashSetter<FlashText> FlashPutSWRemote{0x9F};
inline constexpr FlashGetter<std::u16string> FlashGetFlashVars{0xAA};
inline constexpr FlashSetter<FlashText> FlashPutFlashVars{0xAA};

inline bool FlashPutMovieAnsi(IDispatch* flash, std::string_view path) {
  return FlashPutMovie(flash, AnsiToUtf16(path));
}

// Methods of the whole movie.
inline constexpr FlashMember<void(long left, long top, long right, long bottom)> FlashSetZoomRect{
    0x6D};
inline constexpr FlashMember<void(long factor)> FlashZoom{0x76};
inline constexpr FlashMember<void(long x, long y, long mode)> FlashPan{0x77};
inline constexpr FlashMember<void()> FlashPlay{0x70};
inline constexpr FlashMember<void()> FlashStop{0x71};
inline constexpr FlashMember<void()> FlashBack{0x72};
inline constexpr FlashMember<void()> FlashForward{0x73};
inline constexpr FlashMember<void()> FlashRewind{0x74};
inline constexpr FlashMember<void()> FlashStopPlay{0x7E};
inline constexpr FlashMember<void(long frame)> FlashGotoFrame{0x7F};
inline constexpr FlashMember<long()> FlashCurrentFrame{0x80};
inline constexpr FlashMember<bool()> FlashIsPlaying{0x81};
inline constexpr FlashMember<long()> FlashPercentLoaded{0x82};
inline constexpr FlashMember<bool(long frame)> FlashFrameLoaded{0x83};
inline constexpr FlashMember<long()> FlashFlashVersion{0x84};
inline constexpr FlashMember<void(long layer, FlashText url)> FlashLoadMovie{0x8E};
inline constexpr FlashMember<void(FlashText name, FlashText value)> FlashSetVariable{0x97};
inline constexpr FlashMember<std::u16string(FlashText name)> FlashGetVariable{0x98};

// Methods of the timeline that `target` names.
inline constexpr FlashMember<void(FlashText target, long frame)> FlashTGotoFrame{0x8F};
inline constexpr FlashMember<void(FlashText target, FlashText label)> FlashTGotoLabel{0x90};
inline constexpr FlashMember<long(FlashText target)> FlashTCurrentFrame{0x91};
inline constexpr FlashMember<std::u16string(FlashText target)> FlashTCurrentLabel{0x92};
inline constexpr FlashMember<void(FlashText target)> FlashTPlay{0x93};
inline constexpr FlashMember<void(FlashText target)> FlashTStopPlay{0x94};
inline constexpr FlashMember<void(FlashText target, long property, FlashText value)>
    FlashTSetProperty{0x99};
inline constexpr FlashMember<std::u16string(FlashText target, long property)> FlashTGetProperty{
    0x9A};
inline constexpr FlashMember<void(FlashText target, long frame)> FlashTCallFrame{0x9B};
inline constexpr FlashMember<void(FlashText target, FlashText label)> FlashTCallLabel{0x9C};
inline constexpr FlashMember<void(FlashText target, long property, double value)>
    FlashTSetPropertyNum{0x9D};
inline constexpr FlashMember<double(FlashText target, long property)> FlashTGetPropertyNum{0x9E};

}  // namespace tolvex
