// Application.SizeAndPos: how large the window is, and where on the screen.
#include "objects/app/configuration/configuration.h"
#include "objects/app/configuration/option_members.h"
#include "objects/host/messages.h"

namespace tolvex {
namespace {

// Before the first movie the values only wait: the start-up applies them.
void ApplyPlacement(ScriptClassHost& host) {
  if (host.ApplyWindowRect()) SendMessageA(host.MainWindow(), WM_APPLY_WINDOWSHAPE, 0, 0);
}

bool StartsWithIntegers(const HostCall& call, int count) {
  for (int i = 0; i < count; ++i) {
    if (!call.arg(i).isInteger()) return false;
  }
  return true;
}

void StoreSize(const HostCall& call, int first_argument) {
  SizeAndPositionOptions& options = HostOf(call.ctx).Options().size_and_position;
  options.size_mode = kSizeCustom;
  options.width = *call.int32(first_argument);
  options.height_or_percentage = *call.int32(first_argument + 1);
}

void StorePosition(const HostCall& call, int first_argument) {
  SizeAndPositionOptions& options = HostOf(call.ctx).Options().size_and_position;
  options.alignment = kAlignAbsolute;
  options.left = *call.int32(first_argument);
  options.top = *call.int32(first_argument + 1);
}

// Each of `kStores` takes the next two arguments.
template <auto... kStores>
ScriptValue SetCustom(HostCall& call) {
  if (!StartsWithIntegers(call, 2 * sizeof...(kStores))) return Undefined();
  int pair = 0;
  (kStores(call, 2 * pair++), ...);
  ApplyPlacement(HostOf(call.ctx));
  return Undefined();
}

ScriptValue GetKeepRatio(HostCall& call) {
  return Boolean(HostOf(call.ctx).Options().size_and_position.keep_ratio != 0);
}

void SetKeepRatio(HostCall& call) {
  HostOf(call.ctx).Options().size_and_position.keep_ratio = call.toBoolean(0);
}

constexpr Member kMembers[] = {
    WordProperty<&SizeAndPositionOptions::size_mode, ApplyPlacement>("windowSize"),
    WordProperty<&SizeAndPositionOptions::alignment, ApplyPlacement>("pos"),
    StaticProperty("bKeepRatio", GetKeepRatio, SetKeepRatio),
    StaticMethod("setCustomSize", SetCustom<StoreSize>),
    StaticMethod("setCustomPos", SetCustom<StorePosition>),
    StaticMethod("setCustomSizeAndPos", SetCustom<StorePosition, StoreSize>),
};

constexpr GlobalConstant kSizeModes[] = {
    {"$SSDEFAULT", kSizeOfMovie},     {"$SSFULLSCREEN", kSizeFullScreen},
    {"$SSMAXIMIZED", kSizeMaximized}, {"$SSCUSTOMIZED", kSizeCustom},
    {"$SSPERCENT", kSizePercentage},
};

constexpr GlobalConstant kAlignments[] = {
    {"$ASTOPLEFT", 0},    {"$ASTOPCENTER", 1},    {"$ASTOPRIGHT", 2},
    {"$ASCENTERLEFT", 3}, {"$ASSCREENCENTER", 4}, {"$ASCENTERRIGHT", 5},
    {"$ASBOTTOMLEFT", 6}, {"$ASBOTTOMCENTER", 7}, {"$ASBOTTOMRIGHT", 8},
};

constexpr ClassDefinition kSizeAndPos = {"_SizeAndPos_", kMembers, MakeDatalessInstance,
                                         MakeDatalessInstance, "[object SizeAndPos]"};

}  // namespace

void RegisterSizeAndPosScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kSizeAndPos);
  DefineConstants(ctx, kSizeModes);
  DefineConstants(ctx, kAlignments);
}

}  // namespace tolvex
