// How a desktop toy moves: thrown across the work area, or creeping after the cursor.
#pragma once

#include <cstdint>

#include "base/pixel_geometry.h"

namespace tolvex {

// In pixels and seconds. Angles are in degrees: 0 points right and 90 down.
struct Throw {
  int speed = 0;
  int angle = 0;
  int acceleration = 0;
  int acceleration_angle = 0;
  int loss_percent = 0;  // of the energy, at each bounce
  bool bounces = false;
};

struct FlightAxis {
  double position = 0;  // of the window's centre
  double velocity = 0;
  double acceleration = 0;
};

struct DesktopToyState {
  FlightAxis x;
  FlightAxis y;
  uint32_t last_time_ms = 0;
  double bounce_factor = 1;
  bool bounces = false;
};

DesktopToyState StartFlight(const Throw& how, PixelRect window, uint32_t time_ms);

// False once the window has come to rest.
bool DesktopToyStep(DesktopToyState& flight, uint32_t time_ms, PixelSize window,
                    PixelRect work_area);

// Both give the place of the window's upper left corner.
PixelPoint PlaceInFlight(const DesktopToyState& flight, PixelSize window);
PixelPoint StepTowardsCursor(PixelRect window, PixelPoint cursor, PixelRect work_area);

}  // namespace tolvex
