// One page of a preview, recorded once in the printer's units so that it can be shown at any size
// without asking its view again.
#pragma once

#include "framework/printing/view.h"

namespace tolvex {

class PagePicture {
 public:
  // The printer's paper with nothing on it.
  explicit PagePicture(HDC printer);

  // Has the view draw the current page on it.
  void Record(CView& view, CPrintInfo& info);

  // The largest size in pixels at which the whole sheet fits.
  SIZE FitInto(SIZE room) const;

  void Draw(HDC dc, const RECT& sheet) const;

 private:
  SIZE paper_;      // in the printer's dots, like the next
  RECT printable_;  // on the paper
  SIZE resolution_;
  UniqueHandleOf<HENHMETAFILE, DeleteEnhMetaFile> drawing_;
};

}  // namespace tolvex
