#include "objects/app/window/flight.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tolvex {
namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180;
constexpr double kStandstill = 0.0001;  // pixels a second

// What one step did along one axis.
struct Movement {
  double distance;  // as if there were no edges
  bool held_back;
  bool at_low_edge;
  bool at_high_edge;
};

Movement Advance(FlightAxis& axis, double seconds, double low, double high) {
  const double distance = seconds * (axis.velocity + 0.5 * seconds * axis.acceleration);
  const double wanted = axis.position + distance;
  axis.position = std::min(std::max(wanted, low), high);  // a large window has low above high
  axis.velocity += seconds * axis.acceleration;
  return {distance, axis.position != wanted, axis.position == low, axis.position == high};
}

void Bounce(FlightAxis& axis, const Movement& movement, double factor) {
  axis.velocity *= movement.at_low_edge || movement.at_high_edge ? -factor : factor;
}

bool IsSettled(const FlightAxis& axis, const Movement& movement) {
  return (movement.at_low_edge && axis.acceleration <= 0) ||
         (movement.at_high_edge && axis.acceleration >= 0) ||
         std::abs(axis.velocity) <= kStandstill;
}

int StepTowards(int start, int length, int target, int limit) {
  const int middle = start + length / 2;
  const int step = (target > middle) - (target < middle);
  return std::max(0, std::min(start + step, limit - length));
}

}  // namespace

DesktopToyState StartFlight(const Throw& how, PixelRect window, uint32_t time_ms) {
  const double heading = how.angle * kRadiansPerDegree;
  const double pull = how.acceleration_angle * kRadiansPerDegree;
  return {.x = {0.5 * (window.left + window.right), std::cos(heading) * how.speed,
                std::cos(pull) * how.acceleration},
          .y = {0.5 * (window.top + window.bottom), std::sin(heading) * how.speed,
                std::sin(pull) * how.acceleration},
          .last_time_ms = time_ms,
          .bounce_factor = std::sqrt(std::max(0.0, 1 - how.loss_percent * 0.01)),
          .bounces = how.bounces};
}

bool DesktopToyStep(DesktopToyState& flight, uint32_t time_ms, PixelSize window,
                    PixelRect work_area) {
  const double seconds = (time_ms - std::exchange(flight.last_time_ms, time_ms)) * 0.001;
  const double half_width = 0.5 * window.width;
  const double half_height = 0.5 * window.height;
  const Movement across =
      Advance(flight.x, seconds, work_area.left + half_width, work_area.right - half_width);
  const Movement down =
      Advance(flight.y, seconds, work_area.top + half_height, work_area.bottom - half_height);
  if (!across.held_back && !down.held_back) return true;
  if (!flight.bounces) return false;

  Bounce(flight.x, across, flight.bounce_factor);
  Bounce(flight.y, down, flight.bounce_factor);
  if (std::abs(across.distance) >= 1 || std::abs(down.distance) > 1) return true;
  return !IsSettled(flight.x, across) || !IsSettled(flight.y, down);
}

PixelPoint PlaceInFlight(const DesktopToyState& flight, PixelSize window) {
  return {TruncateToPixels(flight.x.position) - window.width / 2,
          TruncateToPixels(flight.y.position) - window.height / 2};
}

PixelPoint StepTowardsCursor(PixelRect window, PixelPoint cursor, PixelRect work_area) {
  return {StepTowards(window.left, window.width(), cursor.x, work_area.right),
          StepTowards(window.top, window.height(), cursor.y, work_area.bottom)};
}

}  // namespace tolvex
