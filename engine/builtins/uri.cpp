/*
 * Runs all four URI functions through Recode, and they differ only in the coder and the reserved
 * characters they pass to it.
 */
#include "engine/builtins/uri.h"

#include "engine/builtins/support.h"
#include "engine/builtins/text/percent_coding.h"
#include "engine/runtime/trace.h"

namespace tolvex {
namespace {

// UriEncode and UriDecode must keep the same signature, since either can be passed as `recode`.
ScriptValue Recode(HostCall& call, decltype(UriEncode) recode, std::u16string_view reserved) {
  if (!call.has(0)) return Undefined();
  // The script gets the result only up to its first U+0000, which the coders let through from the
  // argument.
  if (const auto text = recode(ArgumentText(call, 0), reserved)) return call.string(UpToNul(*text));
  TraceWideMessage(call.ctx, u"Invalid URI string");
  return Undefined();
}

}  // namespace

ScriptValue EncodeUri(HostCall& call) {
  return Recode(call, UriEncode, kUriReserved);
}

ScriptValue EncodeUriComponent(HostCall& call) {
  return Recode(call, UriEncode, {});
}

ScriptValue DecodeUri(HostCall& call) {
  return Recode(call, UriDecode, kUriReserved);
}

ScriptValue DecodeUriComponent(HostCall& call) {
  return Recode(call, UriDecode, {});
}

}  // namespace tolvex
