#include "projector/html_help.h"

#include <htmlhelp.h>

namespace tolvex {

void HtmlHelpLibrary::Show(HWND owner, const std::string& path) {
  if (!library_) library_.reset(LoadLibraryA("HHCTRL.OCX"));
  const auto html_help = FindExport<decltype(&HtmlHelpA)>(library_.get(), "HtmlHelpA");
  if (html_help) html_help(owner, path.c_str(), HH_DISPLAY_TOPIC, 0);
}

}  // namespace tolvex
