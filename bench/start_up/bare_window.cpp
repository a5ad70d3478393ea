// The least that a projector could do: load the libraries named on the command line, show a window,
// and then make the file "started".
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  for (int i = 1; i < __argc; ++i) {
    if (!LoadLibraryA(__argv[i])) return 1;
  }
  const WNDCLASSA window_class{
      .lpfnWndProc = DefWindowProcA, .hInstance = instance, .lpszClassName = "Bare"};
  RegisterClassA(&window_class);
  UpdateWindow(CreateWindowA("Bare", "Bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 328, 267,
                             nullptr, nullptr, instance, nullptr));
  return std::fclose(std::fopen("started", "w"));
}
