#include "projector/class_host.h"

#include "projector/accessors.h"
#include "projector/scripting/script_host.h"

namespace tolvex {

HWND ProjectorClassHost::MainWindow() {
  return GetMainWindowHandle();
}

HWND ProjectorClassHost::FlashControlWindow() {
  return GetFlashControlHandle();
}

IDispatch* ProjectorClassHost::FlashDispatch() {
  return GetFlashDispatch();
}

void ProjectorClassHost::EnterScripts() {
  EnterScriptNesting();
}

void ProjectorClassHost::LeaveScripts() {
  LeaveScriptNesting();
}

}  // namespace tolvex
