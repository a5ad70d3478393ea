// The projector's side of ScriptClassHost: each entry answers from the running application.
#pragma once

#include "objects/host/class_host.h"

namespace tolvex {

class ProjectorClassHost final : public ScriptClassHost {
 public:
  ProjectorClassHost() = default;

  HWND MainWindow() override;
  HWND FlashControlWindow() override;
  IDispatch* FlashDispatch() override;

  ProjectorOptions& Options() override;
  void ApplyBorder() override;
  bool ApplyWindowRect() override;
  void ApplyWindowShape() override;
  void ApplyWindowState(uint32_t behaviour_flags, bool show) override;
  void ApplyMenuItems() override;
  void ApplyTrayOptions() override;
  void ApplyKioskFlags() override;
  void SetWindowIcon(UniqueIcon icon) override;
  void PrepareMenuBar() override;

  std::vector<std::string> MoviePaths() override;
  std::string CurrentMovie() override;
  PixelSize MovieSize() override;
  std::optional<SwfHeader> MovieFileHeader(const std::string& path) override;
  void SetMovieCursor(UniqueCursor cursor) override;
  SpriteTracking& Sprite() override;

  TrayIcon& Tray() override;
  bool ChangeTrayIcon(TrayChange change) override;

  CMyStatusBar& StatusBar() override;
  bool ShowStatusBar(bool visible) override;

  EngineContext* CurrentEngine() override;
  void RunNamedScript(const std::string& name) override;
  bool TakeClosePending() override;
  std::string ExtractPackedFile(const std::string& name) override;
  std::string AttachmentsFolder() override;
  std::optional<Bytes> LoadPackedResource(const char* name, const char* type) override;
  bool CreateMovieControl(CSWF& movie, const ControlOptions& options) override;
  const std::string& TemporaryFolder() override;

 private:
  void EnterScripts() override;
  void LeaveScripts() override;
};

}  // namespace tolvex
