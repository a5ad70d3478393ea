// The projector's main window. It holds the Flash control, turns the movie's FSCommands into script
// runs, and does not close under a running script.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "framework/frame_window.h"
#include "projector/flash/flash_window.h"

namespace tolvex {

class CMainFrame : public CFrameWnd {
 public:
  CShockwaveFlash& Flash() { return flash_; }

  // The rest of the start-up, once the start-up script has agreed: the options and the first movie.
  void Start();

  // Makes the window follow the options again, after any of them may have changed.
  void ReapplyOptions();

  // Follows the behaviour options.
  void RebuildSystemMenu();

  void LoadMovieIntoControl(const std::string& path);

  // Runs the oldest script that "Nuvel_AsynRun" has queued. True when more are waiting.
  bool RunQueuedScript();

  bool PreTranslateMessage(MSG& message) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  std::span<const EventEntry> GetEventSinkMap() const override;
  bool PreCreateWindow(CREATESTRUCTA& creation) override;
  bool OnCommand(WPARAM wparam, LPARAM lparam) override;
  // The application keeps the object: a script may destroy the window under any of the control's
  // handlers, and they go on using `flash_`.
  void PostNcDestroy() override {}

 private:
  LRESULT OnCreate();
  void OnClose();
  void OnTimer(const Message& message);
  void OnEndSession(const Message& message);
  LRESULT OnDestroy(const Message& message);
  void OnSetFocus();
  LRESULT OnSysCommand(const Message& message);
  void OnInitMenuPopup(const Message& message);
  void OnUpdateScriptMenuItem(CCmdUI& item);
  LRESULT OnMeasureItem(const Message& message);
  LRESULT OnDrawItem(const Message& message);
  LRESULT OnMenuChar(const Message& message);
  void OnEnterSizeMove();
  void OnExitSizeMove();
  LRESULT OnSize(const Message& message);
  LRESULT OnEraseBackground() { return FALSE; }  // the control covers it all
  void OnMixerChange(const Message& message);
  void OnApplyWindowShape();
  void OnApplyScaleMode(const Message& message);
  void OnApplyBackgroundColor(const Message& message);
  void OnTrayNotify(const Message& message);
  void OnConfig();
  void OnAbout();
  void OnFileOpen();
  void OnFSCommand(const std::string& command, const std::string& argument);

  bool CreateFlashControl();
  void SetFullScreen(const std::string& argument);
  void ApplyLayout();
  void RememberAspectRatio();
  // Runs one dialog at a time. True when it was confirmed and the window is still there.
  bool RunDialog(const std::function<bool()>& run);
  void DeferClose();
  void ShutDown();

  CShockwaveFlash flash_;
  std::deque<std::string> async_script_queue_;
  int system_menu_count_ = 0;  // as the system made it
  float aspect_ratio_ = 0;     // of the client area; 0 while it is unknown
  RECT rect_before_sizing_{};
  bool dialog_open_ = false;
};

// Null until the window has been created, and once it is gone. It stays the same while a print
// preview is the application's main window.
CMainFrame* GetMainFrame();

}  // namespace tolvex
