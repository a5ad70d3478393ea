// What a print job or a preview has settled so far: its printer, its pages, and where it stands.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "framework/handles.h"

namespace tolvex {

// As the last page, this means that the number of pages is not known.
inline constexpr int kEndlessPages = 0xFFFF;

struct PageRange {
  int first;
  int last;
};

// The texts of a DEVNAMES block.
struct PrinterNames {
  std::string driver;
  std::string device;
  std::string port;
};

// All empty for a null block.
PrinterNames ReadDevNames(HGLOBAL dev_names);
UniqueGlobal MakeDevNames(const PrinterNames& names);

struct CPrintInfo {
  // For the view to set.
  PageRange pages = {1, kEndlessPages};
  bool direct = false;            // the print dialog is not shown
  bool continue_printing = true;  // asked after OnPrepareDC, for each page

  bool preview = false;
  std::optional<PageRange> chosen_pages;  // none when all are wanted
  PrinterNames printer;
  UniqueDC dc;
  int current_page = 0;
  RECT draw_rect = {};  // the printable area, in logical units; set just before the page starts

  // Takes draw_rect from the device context as it now is.
  void MeasurePage();
};

// Settles the printer and makes its device context: from the application's printer for a preview or
// a direct job, and otherwise, or when it has none, with the print dialog. What the user chooses
// there becomes the application's printer. False when the user cancels or there is no printer.
bool DoPreparePrinting(CPrintInfo& info);

}  // namespace tolvex
