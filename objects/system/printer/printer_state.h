// What the parts of the Printer class share: its state for the run and in each engine, and the
// `this` of its events.
#pragma once

#include <array>
#include <string>

#include "engine/runtime/host_members.h"
#include "objects/host/class_host.h"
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

// What the scripts of one engine leave to the next: the job's name, and the printers as they were
// listed when a script first asked. A printer installed later is not seen.
struct PrinterRunState : RunState {
  explicit PrinterRunState(ScriptClassHost&) {}

  std::string title;
  CPrinterList printers;
};

// The handlers are the engine's own. A preview has nothing to show without them, so it closes with
// them.
struct PrinterState : ClassState {
  explicit PrinterState(const EngineContext& context) : ctx(context) {}
  ~PrinterState() override;

  PrinterRunState& run() const { return HostOf(ctx).RunStateOf<PrinterRunState>(); }

  const EngineContext& ctx;
  std::array<ScriptHandler, kPrinterEventCount> handlers;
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
