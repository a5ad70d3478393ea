// CView: what draws the pages of a document, on paper or in a preview.
//
// After OnPreparePrinting has agreed come OnBeginPrinting, then OnPrepareDC and OnPrint for each
// page, and OnEndPrinting however the job ends.
#pragma once

#include <string>

#include "framework/printing/print_info.h"

namespace tolvex {

class CView {
 public:
  virtual ~CView() = default;

  // The place to set the pages, before DoPreparePrinting. There is no device context yet.
  virtual bool OnPreparePrinting(CPrintInfo& info) { return DoPreparePrinting(info); }
  virtual void OnBeginPrinting(CPrintInfo&) {}
  // The place to end the job, or to change the printer's settings for the page.
  virtual void OnPrepareDC(CPrintInfo&) {}
  // In a preview `dc` is not the printer's own, but has its units.
  virtual void OnPrint(HDC dc, CPrintInfo& info) = 0;
  virtual void OnEndPrinting(CPrintInfo&) {}

  virtual void OnEndPrintPreview(CPrintInfo& info) { OnEndPrinting(info); }

  // What the spooler and the status dialog call the job. It is asked once the job is prepared.
  virtual std::string GetDocumentName() const = 0;
};

}  // namespace tolvex
