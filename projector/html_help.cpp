#include "projector/html_help.h"

#include "framework/handles.h"

namespace tolvex {
namespace {

UniqueLibrary html_help_library;

}  // namespace

HtmlHelpFunction LoadHtmlHelp() {
  if (!html_help_library) html_help_library.reset(LoadLibraryA("HHCTRL.OCX"));
  return FindExport<HtmlHelpFunction>(html_help_library.get(), "HtmlHelpA");
}

void UnloadHtmlHelp() {
  html_help_library.reset();
}

}  // namespace tolvex
