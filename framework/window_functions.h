// Everyday operations on any window handle, whether or not a CWnd stands behind it.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace tolvex {

inline int Width(const RECT& rect) {
  return rect.right - rect.left;
}

inline int Height(const RECT& rect) {
  return rect.bottom - rect.top;
}

// Each rectangle is empty when there is no such window.
RECT ClientRectOf(HWND window);
RECT WindowRectOf(HWND window);
// In the client coordinates of the window's parent, or those of the screen when it has none.
RECT RectInParent(HWND window);

// The primary screen without the task bar.
RECT DesktopWorkArea();

std::string WindowTextOf(HWND window);

// True when the style changed. With `position_flags` a SetWindowPos follows such a change, which
// neither moves, sizes, raises nor activates the window.
bool ModifyStyle(HWND window, DWORD remove, DWORD add, UINT position_flags = 0);
bool ModifyStyleEx(HWND window, DWORD remove, DWORD add, UINT position_flags = 0);

// Passes over the ids that the dialog has no control for.
void EnableDlgItems(HWND dialog, std::initializer_list<int> control_ids, bool enable);

// Centres a child in its parent. Any other window is centred over its owner, or in the work area
// when no owner is showing, and is kept inside the work area.
void CenterWindow(HWND window);

// The name of a window class with these attributes and no behaviour of its own, registered on
// first use. Throws CException when the system refuses.
std::string RegisterWindowClass(UINT class_style = 0, HCURSOR cursor = nullptr,
                                HBRUSH background = nullptr, HICON icon = nullptr);

// A frame of one pixel inside the rectangle, lit from the upper left.
void Draw3dRect(HDC dc, const RECT& rect, COLORREF top_left, COLORREF bottom_right);
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);

}  // namespace tolvex
