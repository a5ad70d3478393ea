// Takes the place of hhctrl.ocx, and writes down the file that it is asked to show.
#include <cstdio>

extern "C" __declspec(dllexport) void* __stdcall HtmlHelpA(void*, const char* file, unsigned,
                                                           unsigned) {
  std::FILE* const record = std::fopen("opened.txt", "w");
  std::fputs(file, record);
  std::fclose(record);
  return nullptr;
}
