// What the parts of the Printer class share: its process-wide state, and the `this` of its events.
#pragma once

#include <array>

#include "engine/runtime/host_members.h"
#include "objects/system/printer/printer_list.h"

namespace tolvex {

enum PrinterEvent {
  kPreparePrinting,
  kBeginPrinting,
  kEndPrinting,
  kNewPage,
  kPrint,
  kPrinterEventCount,
};

struct PrinterState {
  CPrinterList printers;
  std::string title;
  std::array<ScriptHandler, kPrinterEventCount> handlers;  // empty again when their engine ends
};

extern PrinterState printer_state;

class PrintDcState;

// Only the `this` of a handler has one, and only until that handler returns.
struct PrinterData : HostInstance {
  PrinterData(CPrintInfo& job, PrintDcState* drawing) : info(job), page(drawing) {}

  CPrintInfo& info;
  PrintDcState* page;  // null but in onPrint
};

// Null for the global Printer and for a `this` that was kept.
inline PrinterData* DataOf(HostCall& call) {
  return call.hasInstance() ? &call.self<PrinterData>() : nullptr;
}

void FirePrinterEvent(PrinterEvent event, CPrintInfo& info, PrintDcState* page = nullptr);

}  // namespace tolvex
