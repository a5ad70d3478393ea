// The bodies of encodeURI and its three relatives, for an embedder to bind to those names.
//
// Each gives undefined without an argument, and also, with a trace line, for an invalid text.
#pragma once

#include "engine/runtime/host_call.h"

namespace tolvex {

ScriptValue EncodeUri(HostCall& call);
ScriptValue EncodeUriComponent(HostCall& call);
ScriptValue DecodeUri(HostCall& call);
ScriptValue DecodeUriComponent(HostCall& call);

}  // namespace tolvex
