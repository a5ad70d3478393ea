// Windows' own SNMP agent for MIB-II, inetmib1.dll, which is loaded for as long as the object
// lives.
#pragma once

#include <windows.h>

#include <snmp.h>

#include "framework/handles.h"
#include "net/inet/interface_table.h"

namespace tolvex {

class InetMib : public MibAgent {
 public:
  InetMib();

  // Always fails where the agent is missing.
  bool getNext(std::span<MibBinding> bindings) override;

 private:
  UniqueLibrary library_;
  PFNSNMPEXTENSIONQUERY query_;
};

}  // namespace tolvex
