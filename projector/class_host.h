// The projector's side of ScriptClassHost: each entry answers from the running application.
#pragma once

#include "objects/host/class_host.h"

namespace tolvex {

class ProjectorClassHost final : public ScriptClassHost {
 public:
  ProjectorClassHost() = default;

  HWND MainWindow() override;
  HWND FlashControlWindow() override;
  IDispatch* FlashDispatch() override;

 private:
  void EnterScripts() override;
  void LeaveScripts() override;
};

}  // namespace tolvex
