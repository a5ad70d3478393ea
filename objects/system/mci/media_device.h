// One Media Control Interface device, and the child window that shows its video and is told when
// its commands end. The owner fills in the settings, and each command uses those that concern it.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <optional>
#include <string>
#include <string_view>

#include "framework/window.h"

namespace tolvex {

struct MciSettings {
  static constexpr int kUnset = -1;

  std::optional<std::string> device_type;
  std::optional<std::string> file_name;  // to open, and to save to
  std::optional<std::string> alias;
  bool sharable = false;
  bool notify = false;
  bool wait = false;
  bool overwrite = false;  // what was recorded before, where otherwise it is moved along
  int from = kUnset;
  int to = kUnset;
  int frames = 0;   // of a step
  int channel = 0;  // both; 1 is the left and 2 the right
  int track = 0;
  int left = 0;  // of the window, in its parent
  int top = 0;
  int width = 0;  // with either at 0, the video has its own size
  int height = 0;
};

class MediaDevice : public CWnd {
 public:
  // The window starts hidden. Without a parent there is none, and so no video and no notification.
  explicit MediaDevice(HWND parent);
  ~MediaDevice() override;

  MciSettings settings;

  MCIDEVICEID id() const { return id_; }  // 0 while no device is open
  MCIERROR lastError() const { return last_error_; }

  // Needs an alias. A device that is open is closed first.
  void open();
  // Any verb but "open", in either case. One that is not known does nothing.
  void perform(std::string_view verb);

  // `flags` can add MCI_STATUS_START or MCI_TRACK. Each gives 0 where the device does not answer.
  DWORD status(DWORD item, DWORD flags = 0);
  bool capability(DWORD item);

  void setTimeFormat(DWORD format);
  void applyChannel();

 protected:
  const MessageMap* GetMessageMap() const override;

  // With an MCI_NOTIFY_ code. It may end this object.
  virtual void onNotification(WPARAM /*code*/) {}

 private:
  // Adds the callback window and the flags for notify and wait, and keeps the error.
  template <typename Parameters>
  bool send(UINT command, DWORD flags, Parameters&& parameters);

  void close();
  void showVideo();
  void hideVideo();
  std::optional<SIZE> sourceSize();
  void set(DWORD flags, MCI_SET_PARMS parameters = {});
  void step(DWORD flags);
  void seek(DWORD flags);
  template <typename Parameters>
  void runSpan(UINT command, DWORD flags);
  void save();
  void update();
  void adoptSourceSize();

  LRESULT OnSize(const Message& message);
  void OnPaint();
  void OnMciNotify(const Message& message) { onNotification(message.wparam); }

  MCIDEVICEID id_ = 0;
  MCIERROR last_error_ = 0;
};

void RegisterPlaybackWindowClass();

std::string MciErrorText(MCIERROR error);

}  // namespace tolvex
