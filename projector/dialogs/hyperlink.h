// The control class "DAZORE": a line of text that opens a web or mail address when it is clicked.
#pragma once

#include <windows.h>

#include <string>

namespace tolvex {

// Before any dialog with such a control is made.
bool RegisterHyperlinkClass();

// Also makes the control as wide as its text. Until this is called it is only a blue label.
void SetHyperlinkControl(HWND dialog, int id, const std::string& text, const std::string& target,
                         COLORREF color, const LOGFONTA& font);

// How links, and the lines beside them, are given to DrawText.
inline constexpr UINT kPlainLineFormat = DT_NOPREFIX | DT_NOCLIP | DT_SINGLELINE | DT_VCENTER;

}  // namespace tolvex
