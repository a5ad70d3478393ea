// The window of the main frame's Flash control. It sees the control's messages first: it filters
// the user's input, answers the Flash Player menu, and remembers the size of the movie.
//
// To use the control's members, hand GetDispatch() to the wrappers in flash_calls.h.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "framework/handles.h"
#include "framework/window.h"
#include "objects/host/class_host.h"
#include "objects/host/stage.h"
#include "projector/window/input_filter.h"

namespace tolvex {

class TransparentRenderer;

// What the control's window shares with the frame, the renderer and the scripts.
struct FlashWindowState {
  // Shown over the movie. It outlives the engine that chose it, but not the window.
  UniqueCursor custom_cursor;
  // Where the main window was when transparent rendering last measured it.
  std::optional<RECT> saved_main_window_rect;
  // The projector itself is moving the two windows, and their size handlers keep out of it.
  bool window_adjust_in_progress = false;
  // DesktopToy's sprite.
  SpriteTracking sprite;
  // The movie is being asked where its sprite is, which must not start another paint.
  bool sprite_frame_call_active = false;
};

class CShockwaveFlash : public CWnd {
 public:
  // Both supply the class id themselves.
  bool CreateFlashControl(ControlOptions options);
  bool CreateFlashControlFromFile(const std::string& path, ControlOptions options);

  // Null while there is no control. The reference stays the window's.
  IDispatch* GetDispatch() const { return flash_.get(); }

  // When the control takes the path: measures the movie and tells the scripts.
  void PutMovie(const std::string& path);
  // The empty text when the control names no movie.
  std::string GetMovie() const;
  // 0 by 0 before the first movie, and when the last one's header could not be read.
  PixelSize GetMovieSize() const { return movie_size_; }

  // For the frame to call before it destroys this window.
  void ReleaseFlashControl();

  bool DestroyWindow() override;
  bool PreTranslateMessage(MSG& message) override;

 protected:
  const MessageMap* GetMessageMap() const override;
  bool OnCommand(WPARAM wparam, LPARAM lparam) override;

 private:
  void AttachFlashDispatch();
  void SetTransparent(bool transparent);
  void RenderTransparent();

  LRESULT OnMouseMessage(const Message& message);
  LRESULT OnKeyMessage(const Message& message);
  LRESULT OnSetCursor(const Message& message);
  void OnInitMenuPopup(const Message& message);
  LRESULT OnDestroy(const Message& message);
  LRESULT OnSize(const Message& message);
  LRESULT OnPaint();
  void OnSetTransparent(const Message& message) { SetTransparent(message.wparam != 0); }

  bool transparent_ = false;
  InputFilter input_filter_;
  long zoom_level_ = 0;  // the steps taken through the player menu, in and out
  std::shared_ptr<TransparentRenderer> renderer_;  // from the first transparent paint on
  ComPtr<IDispatch> flash_;
  PixelSize movie_size_;
};

}  // namespace tolvex
