// The user's screen saver settings.
#pragma once

#include <optional>
#include <string>

namespace tolvex {

// Makes the file the screen saver. False when it does not exist or the choice cannot be stored.
bool InstallScreenSaver(const std::string& path);

// Nothing when none is chosen.
std::optional<std::string> GetScreenSaverPath();

bool IsScreenSaverActive();
bool SetScreenSaverActive(bool active);

int GetScreenSaverTimeout();
bool SetScreenSaverTimeout(int seconds);

}  // namespace tolvex
