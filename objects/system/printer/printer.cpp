#include "objects/system/printer/printer.h"

#include <algorithm>
#include <utility>

#include "framework/application.h"
#include "framework/window_functions.h"
#include "objects/host/class_host.h"
#include "objects/system/printer/drawing.h"
#include "objects/system/printer/jobs.h"
#include "objects/system/printer/printer_state.h"
#include "objects/system/results.h"

namespace tolvex {

PrinterState::~PrinterState() {
  ClosePrintPreview();
}

namespace {

ScriptValue Print(HostCall& call) {
  RunPrintLoop(PrinterStateOf(call.ctx));
  return Undefined();
}

ScriptValue Preview(HostCall& call) {
  ShowPrintPreview(HostOf(call.ctx), PrinterStateOf(call.ctx));
  return Undefined();
}

// The job.

template <int (*kMeasure)(const RECT&)>
ScriptValue GetPageSide(HostCall& call) {
  const PrinterData* const data = DataOf(call);
  return Integer(data ? kMeasure(data->info.draw_rect) : -1);
}

void SetPageCount(HostCall& call) {
  PrinterData* const data = DataOf(call);
  const auto count = call.integer(0);
  if (!data || !count) return;
  data->info.pages = {0, static_cast<int>(std::clamp<int64_t>(*count, 1, kEndlessPages) - 1)};
}

template <bool CPrintInfo::*kFlag>
constexpr Member JobFlag(const char* name) {
  return StaticProperty(
      name,
      [](HostCall& call) {
        return DataOf(call) ? Boolean(DataOf(call)->info.*kFlag) : Undefined();
      },
      [](HostCall& call) {
        if (DataOf(call)) DataOf(call)->info.*kFlag = call.toBoolean(0);
      });
}

ScriptValue GetTitle(HostCall& call) {
  return call.string(PrinterStateOf(call.ctx).run().title);
}

void SetTitle(HostCall& call) {
  PrinterStateOf(call.ctx).run().title = call.toAnsi(0);
}

constexpr Member Handler(const char* name, PrinterEvent event) {
  return StaticProperty(
      name, [](HostCall& call) { return PrinterStateOf(call.ctx).handlers[call.key()].get(); },
      [](HostCall& call) {
        PrinterStateOf(call.ctx).handlers[call.key()].assign(call.ctx, call.arg(0));
      },
      event);
}

// The application's printer.

ScriptValue GetPrinters(HostCall& call) {
  return StringArray(call, PrinterStateOf(call.ctx).run().printers.names());
}

ScriptValue GetPrinterIndex(HostCall& call) {
  return Integer(PrinterStateOf(call.ctx).run().printers.selectedIndex());
}

void SetPrinterIndex(HostCall& call) {
  if (const auto index = call.integer(0)) PrinterStateOf(call.ctx).run().printers.select(*index);
}

LockedGlobal<DEVMODEA> LockSettings() {
  const auto printer = GetApp()->GetPrinterDeviceDefaults();
  return LockedGlobal<DEVMODEA>(printer ? printer->dev_mode : nullptr);
}

// `field` is DM_ORIENTATION, DM_PAPERSIZE or DM_COPIES.
short& SettingIn(DEVMODEA& mode, DWORD field) {
  if (field == DM_ORIENTATION) return mode.dmOrientation;
  return field == DM_PAPERSIZE ? mode.dmPaperSize : mode.dmCopies;
}

// The key is the field, for these two and all that call them.
ScriptValue GetSetting(HostCall& call) {
  const auto mode = LockSettings();
  return Integer(mode ? SettingIn(*mode.get(), call.key()) : 0);
}

// For this job and those after it.
void ChangeSetting(HostCall& call, short value) {
  const PrinterData* const data = DataOf(call);
  if (!data || !data->info.dc) return;
  const auto mode = LockSettings();
  if (!mode) return;
  SettingIn(*mode.get(), call.key()) = value;
  mode->dmFields |= call.key();
  ResetDCA(data->info.dc.get(), mode.get());
}

ScriptValue GetLandscape(HostCall& call) {
  return Boolean(GetSetting(call).integer == DMORIENT_LANDSCAPE);
}

void SetLandscape(HostCall& call) {
  ChangeSetting(call, call.toBoolean(0) ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
}

// The settings are 16 bits wide: a larger number would wrap into another paper or count.
void SetPaperSize(HostCall& call) {
  const auto size = call.integer(0);
  if (size && std::in_range<short>(*size)) ChangeSetting(call, static_cast<short>(*size));
}

void SetCopies(HostCall& call) {
  const auto copies = call.integer(0);
  if (copies > 0 && std::in_range<short>(*copies)) ChangeSetting(call, static_cast<short>(*copies));
}

// All are static: without data they still answer, though most then do nothing.
constexpr Member kMembers[] = {
    StaticProperty("pageHeight", GetPageSide<Height>),
    StaticProperty("pageWidth", GetPageSide<Width>),
    StaticProperty("pageCount", nullptr, SetPageCount),
    StaticProperty("printerIndex", GetPrinterIndex, SetPrinterIndex),
    StaticProperty("printers", GetPrinters),
    StaticProperty("title", GetTitle, SetTitle),
    StaticProperty("orientation", GetLandscape, SetLandscape, DM_ORIENTATION),
    StaticProperty("paperSize", GetSetting, SetPaperSize, DM_PAPERSIZE),
    StaticProperty("copies", GetSetting, SetCopies, DM_COPIES),
    JobFlag<&CPrintInfo::direct>("silent"),
    JobFlag<&CPrintInfo::continue_printing>("continuePrinting"),
    Handler("onPreparePrinting", kPreparePrinting),
    Handler("onBeginPrinting", kBeginPrinting),
    Handler("onEndPrinting", kEndPrinting),
    Handler("onNewPage", kNewPage),
    Handler("onPrint", kPrint),
    StaticMethod("print", Print),
    StaticMethod("printPreview", Preview),
    StaticProperty("font", nullptr, drawing::SetFont),
    StaticProperty("brush", nullptr, drawing::SetBrush),
    StaticProperty("pen", nullptr, drawing::SetPen),
    StaticProperty("bkColor", nullptr, drawing::SetBackgroundColor),
    StaticProperty("textColor", nullptr, drawing::SetForegroundColor),
    StaticProperty("bkMode", nullptr, drawing::SetTransparent),
    StaticMethod("printText", drawing::PrintText),
    StaticMethod("getTextHeight", drawing::MeasureTextHeight),
    StaticMethod("getTextExtent", drawing::MeasureText),
    StaticMethod("printImage", drawing::PrintImage),
    StaticMethod("line", drawing::DrawLine),
    StaticMethod("rectangle", drawing::DrawRectangle),
    StaticMethod("roundRect", drawing::DrawRoundRect),
    StaticMethod("ellipse", drawing::DrawEllipse),
    StaticMethod("fillRect", drawing::Fill),
    StaticMethod("getImageSize", drawing::MeasureImage),
};
constexpr ClassDefinition kClass = {"Printer", kMembers, MakeDatalessInstance,
                                    MakeDatalessInstance};

}  // namespace

void RegisterPrinterScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass, std::make_unique<PrinterState>(ctx));
}

PrinterState& PrinterStateOf(EngineContext& ctx) {
  return StateOf<PrinterState>(ctx, kClass);
}

void FirePrinterEvent(const PrinterState& state, PrinterEvent event, CPrintInfo& info,
                      PrintDcState* page) {
  const ScriptHandler& handler = state.handlers[event];
  if (!handler) return;
  EngineContext& ctx = *handler.context();
  const RootedValue printer(ctx, NewInstance<PrinterData>(ctx, kClass, info, page));
  const bool is_about_a_page = event == kNewPage || event == kPrint;
  handler.call(printer.get(), {Integer(is_about_a_page ? info.current_page : 0)});
  ReleaseHostObject(*printer.get().host);
}

}  // namespace tolvex
