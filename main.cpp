// The projector's entry point.
#include <windows.h>

#include "projector/projector_app.h"
#include "projector/scripting/script_host.h"
#include "script_classes.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  tolvex::SetScriptClasses(tolvex::ScriptClasses());
  tolvex::CProjectorApp app;
  return app.Main();
}
