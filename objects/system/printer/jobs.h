// The framework's print job and preview, with the script's handlers as their view.
#pragma once

namespace tolvex {

class ScriptClassHost;

void RunPrintLoop();

// Returns at once. A maximised frame takes the main window's place until the preview is closed.
// There is one preview at a time.
void ShowPrintPreview(ScriptClassHost& host);

// Does nothing when there is none.
void ClosePrintPreview();

}  // namespace tolvex
