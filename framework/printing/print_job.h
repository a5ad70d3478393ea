// Printing a view, from the print dialog to the end of the document.
#pragma once

#include "framework/printing/view.h"

namespace tolvex {

// The main window is disabled meanwhile, and a status dialog offers Cancel. Messages are delivered
// between the pages, and never on the job's account while the view draws one.
void RunPrintJob(CView& view);

}  // namespace tolvex
