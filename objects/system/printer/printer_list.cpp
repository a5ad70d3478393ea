#include "objects/system/printer/printer_list.h"

#include <winspool.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "base/ascii.h"
#include "framework/application.h"

namespace tolvex {
namespace {

UniqueGlobal DefaultDevModeOf(std::string name) {
  HANDLE opened = nullptr;
  if (!OpenPrinterA(name.data(), &opened, nullptr)) return nullptr;
  const UniqueHandleOf<HANDLE, ClosePrinter> printer(opened);
  const LONG size = DocumentPropertiesA(nullptr, opened, name.data(), nullptr, nullptr, 0);
  UniqueGlobal block(size > 0 ? GlobalAlloc(GHND, size) : nullptr);
  const auto fill = [&] {
    const LockedGlobal<DEVMODEA> mode(block.get());
    return mode && DocumentPropertiesA(nullptr, opened, name.data(), mode.get(), nullptr,
                                       DM_OUT_BUFFER) == IDOK;
  };
  return fill() ? std::move(block) : nullptr;
}

// The application's printer, which is the system's default until another one is selected.
std::optional<std::string> GetDefaultPrinterName() {
  const auto printer = GetApp() ? GetApp()->GetPrinterDeviceDefaults() : std::nullopt;
  if (!printer) return std::nullopt;
  return ReadDevNames(printer->dev_names).device;  // the DEVMODE cuts a long name short
}

}  // namespace

CPrinterList::CPrinterList() {
  constexpr DWORD kKinds = PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS;
  constexpr DWORD kLevel = 2;
  DWORD size = 0, count = 0;
  EnumPrintersA(kKinds, nullptr, kLevel, nullptr, 0, &size, &count);
  Bytes buffer(size);
  if (!size || !EnumPrintersA(kKinds, nullptr, kLevel, buffer.data(), size, &size, &count)) return;
  for (const auto& printer : std::span(reinterpret_cast<PRINTER_INFO_2A*>(buffer.data()), count)) {
    printers_.push_back(
        {"winspool", printer.pPrinterName, printer.pPortName ? printer.pPortName : ""});
  }
}

std::vector<std::string> CPrinterList::names() const {
  std::vector<std::string> names;
  for (const PrinterNames& printer : printers_) names.push_back(printer.device);
  return names;
}

int CPrinterList::selectedIndex() const {
  const auto name = GetDefaultPrinterName();
  if (!name) return -1;
  const auto found = std::ranges::find_if(
      printers_, [&](const auto& printer) { return EqualsIgnoringCase(printer.device, *name); });
  return found == printers_.end() ? -1 : found - printers_.begin();
}

void CPrinterList::select(int64_t index) const {
  if (index < 0 || index >= std::ssize(printers_)) return;
  UniqueGlobal mode = DefaultDevModeOf(printers_[index].device);
  UniqueGlobal names = MakeDevNames(printers_[index]);
  if (mode && names && GetApp()) GetApp()->SelectPrinter(mode.release(), names.release());
}

}  // namespace tolvex
