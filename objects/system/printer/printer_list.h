// The installed printers, and which of them is the application's.
#pragma once

#include <string>
#include <vector>

#include "framework/printing/print_info.h"

namespace tolvex {

// Holds the local and connected printers that there were when it was made.
class CPrinterList {
 public:
  CPrinterList();

  std::vector<std::string> names() const;

  // -1 when the application has no printer, or one that is not in the list.
  int selectedIndex() const;

  // With its default settings. Nothing changes when there is no such printer or it does not answer.
  void select(int64_t index) const;

 private:
  std::vector<PrinterNames> printers_;
};

}  // namespace tolvex
