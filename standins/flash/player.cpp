#include "standins/flash/player.h"

#include <algorithm>

#include "standins/flash/probe.h"

namespace tolvex::standin {
namespace {

// A long run that never asks for its calls must not fill the memory with them.
constexpr size_t kLongestRecord = 1 << 20;

}  // namespace

Player::Player(PlayerHost& host) : host_(host) {
  for (const char* name : {"Playing", "Loop", "Menu"}) properties[name] = Variant(true);
  for (const char* name : {"DeviceFont", "EmbedMovie"}) properties[name] = Variant(false);
  for (const char* name : {"ScaleMode", "AlignMode"}) properties[name] = Variant(0);
  for (const char* name : {"Movie", "Base", "BGColor", "SWRemote", "FlashVars"}) {
    properties[name] = Variant(Bstr());
  }
  properties["BackgroundColor"] = Variant(SwfHeader::kNoBackground);
  properties["Quality"] = Variant(1);
  properties["Quality2"] = Variant(Bstr("High"));
  properties["SAlign"] = Variant(Bstr(""));
  properties["Scale"] = Variant(Bstr("ShowAll"));
  properties["WMode"] = Variant(Bstr("Window"));
}

bool Player::hasFrame(long frame) const {
  return movie_ && frame >= 0 && frame < std::ssize(movie_->frames);
}

long Player::labelledFrame(std::u16string_view label) const {
  if (!movie_) return -1;
  const auto found = std::ranges::find(movie_->frames, label, &Frame::label);
  return found == movie_->frames.end() ? -1 : found - movie_->frames.begin();
}

void Player::load(const std::string& path) {
  movie_ = ReadMovie(path);
  frame_ = -1;
  variables.clear();
  clip_properties.clear();
  goTo(0);
  host_.movieChanged();
}

void Player::goTo(long frame) {
  if (!hasFrame(frame) || frame == frame_) return;
  frame_ = frame;
  if (movie_->frames[frame].stops) setPlaying(false);
  for (const FSCommand& command : movie_->frames[frame].commands) queueCommand(command);
}

void Player::callFrame(long frame) {
  if (!hasFrame(frame)) return;
  // A copy, as a handler may load another movie.
  for (const FSCommand& command : std::vector(movie_->frames[frame].commands)) {
    host_.sendCommand(command);
  }
}

void Player::tick() {
  if (!isPlaying()) return;
  if (hasFrame(frame_ + 1)) {
    goTo(frame_ + 1);
  } else if (properties.at("Loop").boolVal) {
    goTo(0);
  }
}

bool Player::isPlaying() const {
  return properties.at("Playing").boolVal;
}

void Player::setPlaying(bool playing) {
  properties["Playing"] = Variant(playing);
}

void Player::queueCommand(FSCommand command) {
  queued_commands_.push_back(std::move(command));
  host_.commandsQueued();
}

void Player::sendQueuedCommands() {
  // What the handlers queue waits for the next turn, so that they cannot starve the message loop.
  for (const FSCommand& command : std::exchange(queued_commands_, {})) host_.sendCommand(command);
}

void Player::record(const std::string& line) {
  AppendToCallLog(line);
  if (recorded_calls_.size() > kLongestRecord) recorded_calls_.clear();
  recorded_calls_ += (recorded_calls_.empty() ? "" : "; ") + line;
}

}  // namespace tolvex::standin
