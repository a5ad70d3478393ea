// The framework's print job and preview, with the script's handlers as their view.
#pragma once

namespace tolvex {

void RunPrintLoop();

// Returns at once. A maximised frame takes the main window's place until the preview is closed.
// There is one preview at a time.
void ShowPrintPreview();

// Does nothing when there is none.
void ClosePrintPreview();

}  // namespace tolvex
