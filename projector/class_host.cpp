#include "projector/class_host.h"

#include "projector/accessors.h"
#include "projector/flash_provisioning.h"
#include "projector/main_frame.h"
#include "projector/menus/owner_draw.h"
#include "projector/projector_app.h"
#include "projector/resources/extra_files.h"
#include "projector/resources/movie_file.h"
#include "projector/resources/resource_loader.h"
#include "projector/scripting/script_host.h"
#include "projector/window/appliers.h"
#include "projector/window/kiosk.h"
#include "projector/window/tray.h"

namespace tolvex {

HWND ProjectorClassHost::MainWindow() {
  return GetMainWindowHandle();
}

HWND ProjectorClassHost::FlashControlWindow() {
  return GetFlashControlHandle();
}

IDispatch* ProjectorClassHost::FlashDispatch() {
  return GetFlashDispatch();
}

ProjectorOptions& ProjectorClassHost::Options() {
  return ProjectorApp().LiveOptions();
}

void ProjectorClassHost::ApplyBorder() {
  const HWND frame = GetMainWindowHandle();
  if (!frame) return;
  // Restyling hides the window, and no new rectangle follows here that would bring it back.
  const bool was_visible = IsWindowVisible(frame);
  ApplyWindowStyle(frame, Options().appearance);
  if (was_visible) ShowWindow(frame, SW_SHOW);
}

bool ProjectorClassHost::ApplyWindowRect() {
  const std::string movie = CurrentMovie();
  if (movie.empty()) return false;
  ::tolvex::ApplyWindowRect(GetMainWindowHandle(), Options().size_and_position, movie,
                            ProjectorApp().TempFolder().path());
  return true;
}

void ProjectorClassHost::ApplyWindowShape() {
  if (CShockwaveFlash* const control = GetFlashControlWnd()) {
    ::tolvex::ApplyWindowShape(GetMainWindowHandle(), *control, Options().appearance,
                               ProjectorApp().TempFolder().path());
  }
}

void ProjectorClassHost::ApplyWindowState(uint32_t behaviour_flags, bool show) {
  ApplyTopmostAndMinimize(GetMainWindowHandle(), behaviour_flags, show);
}

void ProjectorClassHost::ApplyMenuItems() {
  if (CMainFrame* const frame = GetMainFrame()) frame->RebuildSystemMenu();
}

void ProjectorClassHost::ApplyTrayOptions() {
  ::tolvex::ApplyTrayOptions(GetMainWindowHandle(), Options().behaviour.flags);
}

void ProjectorClassHost::ApplyKioskFlags() {
  if (KioskMode* const kiosk = ProjectorApp().Kiosk()) {
    kiosk->Renew(Options().interaction.disable_flags);
  }
}

void ProjectorClassHost::SetWindowIcon(UniqueIcon icon) {
  ProjectorApp().SetWindowIcon(std::move(icon));
}

void ProjectorClassHost::PrepareMenuBar() {
  PrepareFrameMenuBar(GetMainWindowHandle());
}

std::vector<std::string> ProjectorClassHost::MoviePaths() {
  return ProjectorApp().LiveMovies().moviePaths();
}

std::string ProjectorClassHost::CurrentMovie() {
  const CShockwaveFlash* const control = GetFlashControlWnd();
  return control ? control->GetMovie() : "";
}

PixelSize ProjectorClassHost::MovieSize() {
  return GetMovieSize();
}

std::optional<SwfHeader> ProjectorClassHost::MovieFileHeader(const std::string& path) {
  if (!IsMovieFile(path)) return std::nullopt;
  return GetMovieHeader(path, ProjectorApp().TempFolder().path());
}

void ProjectorClassHost::SetMovieCursor(UniqueCursor cursor) {
  ProjectorApp().FlashControlState().custom_cursor = std::move(cursor);
}

SpriteTracking& ProjectorClassHost::Sprite() {
  return ProjectorApp().FlashControlState().sprite;
}

TrayIcon& ProjectorClassHost::Tray() {
  return ProjectorApp().TrayState();
}

bool ProjectorClassHost::ChangeTrayIcon(TrayChange change) {
  return ::tolvex::ChangeTrayIcon(change);
}

CMyStatusBar& ProjectorClassHost::StatusBar() {
  return ProjectorApp().StatusBar();
}

bool ProjectorClassHost::ShowStatusBar(bool visible) {
  CMainFrame* const frame = GetMainFrame();
  if (!frame) return false;
  const WindowCall call(*frame);  // a script's handler may destroy the window
  frame->ShowControlBar(StatusBar(), visible);
  return true;
}

EngineContext* ProjectorClassHost::CurrentEngine() {
  return CurrentScriptContext();
}

void ProjectorClassHost::RunNamedScript(const std::string& name) {
  ::tolvex::RunNamedScript(name);
}

bool ProjectorClassHost::TakeClosePending() {
  return std::exchange(ProjectorApp().close_pending, false);
}

std::string ProjectorClassHost::ExtractPackedFile(const std::string& name) {
  return ExtractExtraFile(name, ProjectorApp().TempFolder().path());
}

std::string ProjectorClassHost::AttachmentsFolder() {
  return GetAttachmentsFolder(ProjectorApp().TempFolder().path());
}

std::optional<Bytes> ProjectorClassHost::LoadPackedResource(const char* name, const char* type) {
  return LoadPackedResourceReporting(name, type);
}

bool ProjectorClassHost::CreateMovieControl(CSWF& movie, const ControlOptions& options) {
  return movie.Create(PrepareFlashControlFile(), options, ProjectorApp().ComServers());
}

const std::string& ProjectorClassHost::TemporaryFolder() {
  return ProjectorApp().TempFolder().path();
}

void ProjectorClassHost::EnterScripts() {
  EnterScriptNesting();
}

void ProjectorClassHost::LeaveScripts() {
  LeaveScriptNesting();
}

}  // namespace tolvex
