// What the parts of the Printer class share: its state in each engine, and the `this` of its
// events.
#pragma once

#include <array>
#include <optional>
#include <string>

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

// A preview has nothing to show without the engine's handlers, so it closes with them.
struct PrinterState : ClassState {
  ~PrinterState() override;

  // Listed when a script first asks, not with every engine.
  const CPrinterList& printers() {
    if (!printer_list) printer_list.emplace();
    return *printer_list;
  }

  std::string title;
  std::array<ScriptHandler, kPrinterEventCount> handlers;

 private:
  std::optional<CPrinterList> printer_list;
};

PrinterState& PrinterStateOf(EngineContext& ctx);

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

void FirePrinterEvent(const PrinterState& state, PrinterEvent event, CPrintInfo& info,
                      PrintDcState* page = nullptr);

}  // namespace tolvex
