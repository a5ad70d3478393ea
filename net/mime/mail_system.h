// The little that mail messages need of the operating system, on Windows and in a native build.
#pragma once

#include "base/file.h"

namespace tolvex {

unsigned AnsiCodePage();
unsigned ProcessNumber();

// A clock that wraps around.
unsigned Milliseconds();

// An empty binary file for reading and writing, deleted when it is closed. Null on failure.
UniqueFile CreateTemporaryFile();

}  // namespace tolvex
