#include "framework/printing/print_info.h"

#include <commdlg.h>

#include <algorithm>
#include <cstring>

#include "framework/application.h"

namespace tolvex {
namespace {

UniqueGlobal NewGlobal(const void* bytes, size_t size) {
  UniqueGlobal block(size ? GlobalAlloc(GHND, size) : nullptr);
  if (const LockedGlobal<void> locked{block.get()}) std::memcpy(locked.get(), bytes, size);
  return block;
}

UniqueGlobal CopyOf(HGLOBAL block) {
  const LockedGlobal<void> locked(block);
  return NewGlobal(locked.get(), locked.byteCount());
}

// The dialog gets copies: it may free them, and the program may change its printer meanwhile.
bool RunPrintDialog(CPrintInfo& info) {
  const PrinterDefaults current = GetApp()->GetPrinterDeviceDefaults().value_or(PrinterDefaults());
  const WORD first = info.pages.first, last = info.pages.last;
  PRINTDLGA dialog = {
      .lStructSize = sizeof dialog,
      .hwndOwner = GetDialogOwner(),
      .hDevMode = CopyOf(current.dev_mode).release(),
      .hDevNames = CopyOf(current.dev_names).release(),
      .Flags = PD_ALLPAGES | PD_NOSELECTION | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES,
      .nFromPage = first,
      .nToPage = last,
      .nMinPage = first,
      .nMaxPage = last};
  const bool accepted = PrintDlgA(&dialog);
  UniqueGlobal dev_mode(dialog.hDevMode), dev_names(dialog.hDevNames);
  if (!accepted) return false;
  GetApp()->SelectPrinter(dev_mode.release(), dev_names.release());
  if (dialog.Flags & PD_PAGENUMS) info.chosen_pages = {dialog.nFromPage, dialog.nToPage};
  return true;
}

}  // namespace

PrinterNames ReadDevNames(HGLOBAL dev_names) {
  const LockedGlobal<DEVNAMES> names(dev_names);
  if (!names) return {};
  const char* const base = reinterpret_cast<const char*>(names.get());
  return {base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset};
}

UniqueGlobal MakeDevNames(const PrinterNames& names) {
  std::string block(sizeof(DEVNAMES), '\0');
  const auto append = [&](const std::string& text) {
    const WORD offset = block.size();
    block += text + '\0';
    return offset;
  };
  const DEVNAMES offsets = {append(names.driver), append(names.device), append(names.port), 0};
  std::memcpy(block.data(), &offsets, sizeof offsets);
  return NewGlobal(block.data(), block.size());
}

void CPrintInfo::MeasurePage() {
  POINT corners[] = {{0, 0}, {GetDeviceCaps(dc.get(), HORZRES), GetDeviceCaps(dc.get(), VERTRES)}};
  DPtoLP(dc.get(), corners, std::size(corners));
  draw_rect = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool DoPreparePrinting(CPrintInfo& info) {
  info.pages.last = std::max(info.pages.first, info.pages.last);
  const bool needs_no_dialog =
      (info.preview || info.direct) && GetApp()->GetPrinterDeviceDefaults();
  if (!needs_no_dialog && !RunPrintDialog(info)) return false;

  const auto printer = GetApp()->GetPrinterDeviceDefaults();
  if (!printer) return false;
  info.printer = ReadDevNames(printer->dev_names);
  const LockedGlobal<DEVMODEA> mode(printer->dev_mode);
  info.dc.reset(
      CreateDCA(info.printer.driver.c_str(), info.printer.device.c_str(), nullptr, mode.get()));
  return info.dc != nullptr;
}

}  // namespace tolvex
