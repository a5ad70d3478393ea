// The system's own words for its error codes.
#pragma once

#include <windows.h>

#include <string>

namespace tolvex {

// The message for a Win32 error or an HRESULT in the system's default language, with its line
// end; empty when there is none.
std::string SystemErrorText(DWORD code);

// The same, from the message table of a library such as WinINet, whose codes the system's own table
// does not hold; the system's text for the others.
std::string SystemErrorText(DWORD code, HMODULE messages);

}  // namespace tolvex
