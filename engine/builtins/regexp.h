// RegExp objects, and the searches that RegExp and String run with them.
//
// A pattern that fails to compile, and a search that the library gives up, write a trace line and
// match nothing. An `input` is a string value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/builtins/text/pattern.h"
#include "engine/runtime/host_instance.h"
#include "engine/runtime/rooted_value.h"

namespace tolvex {

class RegExpData : public HostInstance {
 public:
  // Replaces the pattern and the flags, even when it fails.
  bool compile(const EngineContext& ctx, std::u16string_view source, unsigned flags,
               Pattern::Syntax syntax);

  const std::u16string& source() const { return source_; }
  bool hasFlag(unsigned flag) const { return flags_ & flag; }

  Match search(const EngineContext& ctx, const Subject& subject, size_t position) const;

  // Where searches start. Only those of a global pattern move it.
  uint32_t last_index = 0;

 private:
  std::u16string source_;
  unsigned flags_ = 0;
  std::optional<Pattern> pattern_;
};

// The last search of the engine, which RegExp.$1 and its like describe.
struct RegExpClassData : ClassState {
  RootedValue input;
  Match match;
};

RegExpClassData& LastSearch(EngineContext& ctx);

// Searches once from last_index, and makes that the last search. Gives its match.
const Match& RegExpFind(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input);

// The same, but gives the texts of the match and its leading groups as an array, or null.
ScriptValue RegExpExec(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input);

// The String methods of these names.
ScriptValue RegExpMatch(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input);
ScriptValue RegExpSearch(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input);
ScriptValue RegExpSplit(EngineContext& ctx, const RegExpData& regexp, std::u16string_view text,
                        uint32_t limit);
ScriptValue RegExpReplace(EngineContext& ctx, RegExpData& regexp, const ScriptValue& input,
                          std::u16string_view replacement);

}  // namespace tolvex
