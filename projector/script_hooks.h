// Everything that the projector calls in the script classes, which define these functions. It
// includes none of their headers. While there is no engine, or no handler is set, each does
// nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

// Application: onGetMovie, onGetFlashPlayer and onMovieLoaded.
std::optional<std::string> QueryScriptMoviePath();
std::optional<std::string> QueryScriptFlashPlayerPath();
void FireMovieLoaded(const std::string& path);

// Image: a scanner that is at work must see every message before the main frame does.
void TwainProcessMessage(MSG& message);

}  // namespace tolvex
