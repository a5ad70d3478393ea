// The little that mail messages need of the operating system, on Windows and in a native build.
#pragma once

namespace tolvex {

unsigned AnsiCodePage();
unsigned ProcessNumber();

// A clock that wraps around.
unsigned Milliseconds();

}  // namespace tolvex
