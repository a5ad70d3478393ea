// The control's window, which shows the player and is its clock.
#pragma once

#include "standins/com/connection_point.h"
#include "standins/flash/player.h"

namespace tolvex::standin {

class ControlWindow final : private PlayerHost {
 public:
  // Both outlive this object. The control is kept alive while a message is being handled.
  ControlWindow(IUnknown& control, ConnectionPoint& events) : control_(control), events_(events) {}
  ControlWindow(const ControlWindow&) = delete;
  ControlWindow& operator=(const ControlWindow&) = delete;
  ~ControlWindow() { destroy(); }

  HWND handle() const override { return handle_; }
  Player& player() { return player_; }

  // The window is made hidden.
  bool create(HWND parent);
  void destroy();

 private:
  void sendCommand(const FSCommand& command) override;
  void commandsQueued() override;
  void movieChanged() override;
  void pictureChanged() override;

  static LRESULT CALLBACK procedure(HWND handle, UINT id, WPARAM wparam, LPARAM lparam);
  // False leaves the message to the system.
  bool handleMessage(UINT id, WPARAM wparam);
  void paint(HDC given);
  void sendProbeCommand();
  void forgetWindow();

  IUnknown& control_;
  ConnectionPoint& events_;
  Player player_{*this};
  HWND handle_ = nullptr;
};

}  // namespace tolvex::standin
