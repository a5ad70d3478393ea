// The movie inside the control: its timeline, its variables and the control's plain properties.
#pragma once

#include <deque>
#include <map>

#include "framework/com.h"
#include "standins/flash/movie.h"

namespace tolvex::standin {

// What the player needs of the control around it.
class PlayerHost {
 public:
  // Null while the control is not active.
  virtual HWND handle() const = 0;
  virtual void sendCommand(const FSCommand& command) = 0;
  // Asks for a call of sendQueuedCommands() from the message loop.
  virtual void commandsQueued() = 0;
  virtual void movieChanged() = 0;
  virtual void pictureChanged() = 0;

 protected:
  ~PlayerHost() = default;
};

class Player {
 public:
  explicit Player(PlayerHost& host);

  PlayerHost& host() const { return host_; }
  const std::optional<Movie>& movie() const { return movie_; }
  long currentFrame() const { return frame_; }
  bool hasFrame(long frame) const;
  // -1 when no frame has that label.
  long labelledFrame(std::u16string_view label) const;

  // A file that is no movie leaves the player empty.
  void load(const std::string& path);
  // A frame that the movie lacks is ignored.
  void goTo(long frame);
  void callFrame(long frame);
  void tick();

  bool isPlaying() const;
  void setPlaying(bool playing);

  void queueCommand(FSCommand command);
  void sendQueuedCommands();

  void record(const std::string& line);
  std::string takeRecordedCalls() { return std::exchange(recorded_calls_, {}); }

  // The properties that only hold a value, by name.
  std::map<std::string, Variant> properties;
  std::map<std::u16string, std::u16string> variables;
  // By target and property number.
  std::map<std::pair<std::u16string, long>, Variant> clip_properties;
  bool fails_calls = false;

 private:
  PlayerHost& host_;
  std::optional<Movie> movie_;
  long frame_ = -1;
  std::deque<FSCommand> queued_commands_;
  std::string recorded_calls_;
};

}  // namespace tolvex::standin
