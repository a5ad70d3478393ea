// The framework's print job and preview, with the script's handlers as their view.
#pragma once

namespace tolvex {

class ScriptClassHost;
struct PrinterState;

void RunPrintLoop(PrinterState& state);

// Returns at once. A maximised frame takes the main window's place until the preview is closed.
// There is one preview at a time.
void ShowPrintPreview(ScriptClassHost& host, PrinterState& state);

// For the end of the state's engine: the preview closes, and fires no more events. Does nothing
// when there is none.
void ClosePrintPreview();

}  // namespace tolvex
