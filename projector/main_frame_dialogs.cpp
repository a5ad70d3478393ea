// The main frame's commands that open a dialog.
#include "base/scope.h"
#include "projector/dialogs/about_dialog.h"
#include "projector/dialogs/open_location_dialog.h"
#include "projector/dialogs/options_sheet.h"
#include "projector/main_frame.h"
#include "projector/projector_app.h"
#include "projector/resources/movie_list.h"
#include "projector/window/appliers.h"

namespace tolvex {

void CMainFrame::OnConfig() {
  const auto run = [&] { return RunOptionsSheet(GetSafeHwnd(), Options(), "Options"); };
  if (RunDialog(run)) ReapplyOptions();
}

void CMainFrame::OnAbout() {
  const AboutOptions& about = Options().about;
  const std::string picture = about.flags & kAboutShowsFile    ? about.file
                              : about.flags & kAboutShowsMovie ? flash_.GetMovie()
                                                               : "";
  AboutDialog dialog(picture, "About me", Options(), GetSafeHwnd());
  RunDialog([&] { return dialog.DoModal() == IDOK; });
}

void CMainFrame::OnFileOpen() {
  if (!Movies().entries.empty()) return;  // a projector that came with movies plays no others
  OpenLocationDialog dialog(GetSafeHwnd());
  if (!RunDialog([&] { return dialog.DoModal() == IDOK; })) return;
  LoadMovieIntoControl(dialog.GetLocation());
  ApplyWindowRect(GetSafeHwnd(), Options().size_and_position, dialog.GetLocation(),
                  ProjectorApp().TempFolder().path());
  RememberAspectRatio();
}

bool CMainFrame::RunDialog(const std::function<bool()>& run) {
  // A dialog disables the frame, but not the menu of the tray icon.
  if (dialog_open_) {
    SetForegroundWindow(GetLastActivePopup(GetSafeHwnd()));
    return false;
  }
  const ScopedValue open(dialog_open_, true);
  return run() && GetSafeHwnd();  // the movie may have quit meanwhile
}

}  // namespace tolvex
