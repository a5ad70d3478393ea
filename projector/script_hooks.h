// Everything that the projector calls in the script classes, which define these functions. It
// includes none of their headers. While there is no engine, or no handler is set, each does
// nothing.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace tolvex {

class CCmdUI;
struct EngineContext;

// Application: onGetMovie, onGetFlashPlayer and onMovieLoaded.
std::optional<std::string> QueryScriptMoviePath();
std::optional<std::string> QueryScriptFlashPlayerPath();
void FireMovieLoaded(const std::string& path);

// Menu: onCommand and onUpdateItem, the hot keys of its items, and their icons (null for none).
void FireMenuCommand(EngineContext& ctx, UINT id);
void FireMenuUpdateItem(EngineContext& ctx, CCmdUI& item);
bool TranslateMenuAccelerators(MSG& message);
HICON MenuCommandIcon(UINT id);

// Image: a scanner that is at work must see every message before the main frame does.
void TwainProcessMessage(MSG& message);

// Sound: the two parameters of MM_MIXM_CONTROL_CHANGE.
void OnMixerControlChange(HANDLE mixer, DWORD control_id);

}  // namespace tolvex
