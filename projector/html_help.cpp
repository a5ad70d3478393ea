#include "projector/html_help.h"

#include <htmlhelp.h>

#include "framework/handles.h"

namespace tolvex {
namespace {

UniqueLibrary html_help_library;

auto LoadHtmlHelp() {
  if (!html_help_library) html_help_library.reset(LoadLibraryA("HHCTRL.OCX"));
  return FindExport<decltype(&HtmlHelpA)>(html_help_library.get(), "HtmlHelpA");
}

}  // namespace

void ShowHtmlHelp(HWND owner, const std::string& path) {
  if (const auto html_help = LoadHtmlHelp()) html_help(owner, path.c_str(), HH_DISPLAY_TOPIC, 0);
}

void UnloadHtmlHelp() {
  html_help_library.reset();
}

}  // namespace tolvex
