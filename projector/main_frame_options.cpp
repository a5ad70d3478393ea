// How the main frame follows the options: at the start, after a change, and in its menus and size.
#include <cstdlib>
#include <ctime>

#include "framework/color.h"
#include "objects/host/flash_calls.h"
#include "objects/host/messages.h"
#include "objects/host/options.h"
#include "projector/main_frame.h"
#include "projector/projector_app.h"
#include "projector/res/resource_ids.h"
#include "projector/resources/movie_list.h"
#include "projector/window/appliers.h"
#include "projector/window/geometry.h"
#include "projector/window/kiosk.h"
#include "projector/window/system_menu.h"
#include "projector/window/tray.h"

namespace tolvex {
namespace {

// The system uses the low four bits of a system command for itself.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

std::string ChooseStartMovie(const MovieList& movies) {
  if (const auto path = ClassHooks().query_movie_path(ProjectorApp().ClassHost())) return *path;
  if (!(movies.flags & kMoviesRandomStart)) return movies.entries.front().path;
  std::srand(std::time(nullptr));
  return movies.entries[std::rand() % movies.entries.size()].path;
}

}  // namespace

void CMainFrame::Start() {
  const HWND frame = GetSafeHwnd();
  const ProjectorOptions& options = Options();
  ProjectorApp().ApplySpeakerMute();
  RebuildSystemMenu();
  if (KioskMode* const kiosk = ProjectorApp().Kiosk())
    kiosk->Renew(options.interaction.disable_flags);
  // Without that option, an icon that the start-up script has added stays.
  const uint32_t behaviour = options.behaviour.flags;
  if (behaviour & kBehaviourShowInTray) ApplyTrayOptions(frame, behaviour);

  if (Movies().entries.empty()) {
    ApplyWindowStyle(frame, options.appearance);
    ShowWindow(frame, SW_SHOW);
  } else {
    const std::string movie = ChooseStartMovie(Movies());
    LoadMovieIntoControl(movie);
    ApplyWindowStyle(frame, options.appearance);
    ApplyWindowRect(frame, options.size_and_position, movie, ProjectorApp().TempFolder().path());
    if (options.appearance.shape == kShapeClip) OnApplyWindowShape();
  }
  RememberAspectRatio();
  ApplyTopmostAndMinimize(frame, options.behaviour.flags, false);
  ApplyMiscOptions(ProjectorApp(), frame, options.misc);
  UpdateWindow(frame);
}

void CMainFrame::ReapplyOptions() {
  const HWND frame = GetSafeHwnd();
  const ProjectorOptions& options = Options();
  ApplyLayout();
  RememberAspectRatio();  // while the window still has a client area
  if (KioskMode* const kiosk = ProjectorApp().Kiosk())
    kiosk->Renew(options.interaction.disable_flags);
  ApplyTopmostAndMinimize(frame, options.behaviour.flags, true);
  RebuildSystemMenu();
  ApplyMiscOptions(ProjectorApp(), frame, options.misc);
  ProjectorApp().ApplySpeakerMute();
  ApplyTrayOptions(frame, options.behaviour.flags);
}

void CMainFrame::RebuildSystemMenu() {
  BuildSystemMenuItems(GetSafeHwnd(), Options().behaviour.menu_items, system_menu_count_);
}

void CMainFrame::SetFullScreen(const std::string& argument) {
  if (argument == "true" || argument == "false") {
    const bool full = argument == "true";
    Options().size_and_position.size_mode = full ? kSizeFullScreen : kSizeOfMovie;
    Options().appearance.border = full ? kBorderNone : kBorderResizable;
    Options().appearance.shape = kShapeRectangle;
  }
  ApplyLayout();
}

void CMainFrame::ApplyLayout() {
  ApplyWindowStyle(GetSafeHwnd(), Options().appearance);
  ApplyWindowRect(GetSafeHwnd(), Options().size_and_position, flash_.GetMovie(),
                  ProjectorApp().TempFolder().path());
  OnApplyWindowShape();
}

void CMainFrame::OnApplyWindowShape() {
  ApplyWindowShape(GetSafeHwnd(), flash_, Options().appearance, ProjectorApp().TempFolder().path());
}

void CMainFrame::OnApplyScaleMode(const Message& message) {
  if (const auto mode = FlashScaleModeOf(message.lparam)) {
    FlashPutScaleMode(flash_.GetDispatch(), *mode);
  }
}

void CMainFrame::OnApplyBackgroundColor(const Message& message) {
  if (!(message.lparam & kMiscCustomBackground)) return;
  FlashPutBackgroundColor(flash_.GetDispatch(), SwapRedAndBlue(Options().misc.background_color));
}

void CMainFrame::OnTrayNotify(const Message& message) {
  if (message.wparam != kTrayIconId) return;
  TrayNotify(GetSafeHwnd(), flash_.GetSafeHwnd(), message.lparam, Options().behaviour.menu_items);
}

LRESULT CMainFrame::OnSysCommand(const Message& message) {
  const WPARAM command = message.wparam;
  if (command == ID_CONFIG) {
    OnConfig();
  } else if (command == ID_ABOUT) {
    OnAbout();
  } else if (command == ID_PROJECTOR_HELP) {
    ProjectorApp().WinHelp();
  } else if (IsFlashPlayerCommand(command)) {
    SendMessageA(flash_.GetSafeHwnd(), WM_COMMAND, command,
                 reinterpret_cast<LPARAM>(GetSystemMenu(GetSafeHwnd(), FALSE)));
  }
  const bool blocked = (command & kSystemCommandMask) == SC_SCREENSAVE &&
                       (Options().interaction.disable_flags & kDisableScreenSaver);
  return blocked ? 0 : Default(message);
}

LRESULT CMainFrame::OnSize(const Message& message) {
  const LRESULT result = CFrameWnd::OnSize(message);
  if (!FlashState().window_adjust_in_progress && flash_.GetSafeHwnd()) {
    const RECT client = ClientRectOf(GetSafeHwnd());
    MoveWindow(flash_.GetSafeHwnd(), 0, 0, Width(client), Height(client), TRUE);
  }
  return result;
}

void CMainFrame::RememberAspectRatio() {
  const PixelSize client = SizeOf(ClientRectOf(GetSafeHwnd()));
  aspect_ratio_ = client.height > 0 ? static_cast<float>(client.width) / client.height : 0;
}

void CMainFrame::OnEnterSizeMove() {
  rect_before_sizing_ = WindowRectOf(GetSafeHwnd());
}

void CMainFrame::OnExitSizeMove() {
  if (!Options().size_and_position.keep_ratio || aspect_ratio_ == 0) return;
  const HWND frame = GetSafeHwnd();
  const RECT rect = WindowRectOf(frame);
  const PixelSize size = KeepAspectRatio(SizeOf(rect_before_sizing_), SizeOf(rect),
                                         SizeOf(ClientRectOf(frame)), aspect_ratio_);
  MoveWindow(frame, rect.left, rect.top, size.width, size.height, TRUE);
}

}  // namespace tolvex
