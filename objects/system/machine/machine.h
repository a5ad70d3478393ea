// Facts about this computer that take more than one call to learn, and ending its session.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

// As the WindowsVersionText of windows_version.h.
std::string WindowsVersionText(const OSVERSIONINFOA& version);

// In MHz, or nothing when the processor has no time-stamp counter. Takes half a second.
std::optional<double> MeasureCpuSpeed();

// Asks the system for one of the EWX_ actions, which it then carries out in its own time.
void EndWindowsSession(UINT action);

}  // namespace tolvex
