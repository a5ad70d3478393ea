// A Flash control that only shows a movie, as in the splash window: nothing is filtered, and no
// script hears of it.
#pragma once

#include <string>

#include "framework/window.h"

namespace tolvex {

class CSWF : public CWnd {
 public:
  // From the control file, which the list then keeps loaded, or, when that path is empty, from the
  // installed control.
  bool Create(const std::string& control_file, ControlOptions options, ComServerFiles& files);

  // Null while there is no control. The reference stays the window's.
  IDispatch* GetDispatch() const { return flash_.get(); }

  void LoadSwfMovie(const std::string& path);

  bool DestroyWindow() override;

 private:
  bool AttachSwfDispatch();

  ComPtr<IDispatch> flash_;
};

}  // namespace tolvex
