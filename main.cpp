// The projector's entry point.
#include <windows.h>

#include "projector/projector_app.h"
#include "script_classes.h"

// Main runs the program, and its result becomes the process's exit code.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  tolvex::CProjectorApp app(tolvex::ScriptClasses(), tolvex::ScriptHooks());
  return app.Main();
}
