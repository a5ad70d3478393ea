// HTML Help, whose library is loaded on first use.
#pragma once

#include <windows.h>

#include <htmlhelp.h>

namespace tolvex {

using HtmlHelpFunction = decltype(&HtmlHelpA);

// Null on a system without it.
HtmlHelpFunction LoadHtmlHelp();

void UnloadHtmlHelp();

}  // namespace tolvex
