#include "objects/app/flash_player/movie_clip.h"

#include "base/code_page.h"
#include "engine/runtime/host_members.h"

namespace tolvex {
namespace {

struct MovieClip : HostInstance {
  MovieClip(FlashBindings& bindings, std::u16string path)
      : bindings(bindings), path(std::move(path)) {}

  std::u16string fullName(const std::string& member) const {
    return path + u'.' + AnsiToUtf16(member);
  }

  FlashBindings& bindings;  // a class's state outlasts every instance
  std::u16string path;
};

ScriptValue GetMember(HostCall& call) {
  if (!call.hasInstance()) return call.decline();
  const MovieClip& clip = call.self<MovieClip>();
  return ReadBoundName(call, clip.bindings, clip.fullName(call.name()));
}

void SetMember(HostCall& call) {
  const MovieClip* const clip = InstanceOf<MovieClip>(call.receiver());
  if (!clip || !clip->bindings.store(call.ctx, clip->fullName(call.name()), call.arg(0))) {
    call.decline();
  }
}

constexpr ClassDefinition kMovieClip = {
    .name = "MovieClip", .other_get = GetMember, .other_set = SetMember};

}  // namespace

void RegisterMovieClipScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kMovieClip);
}

ScriptValue ReadBoundName(HostCall& call, FlashBindings& bindings, const std::u16string& name) {
  if (const std::optional<ScriptValue> value = bindings.value(name)) return *value;
  if (!bindings.isPath(name)) return call.decline();
  return NewInstance<MovieClip>(call.ctx, kMovieClip, bindings, name);
}

}  // namespace tolvex
