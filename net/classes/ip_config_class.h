// IPConfig: a snapshot of the network interfaces, which Inet.getIPConfig takes.
#pragma once

#include "engine/runtime/value.h"
#include "net/inet/interface_table.h"

namespace tolvex {

ScriptValue MakeIPConfigValue(EngineContext& ctx, InterfaceTable table);

}  // namespace tolvex
