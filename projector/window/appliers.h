// Making the running window what the options say. Call the applier of a block after changing it.
#pragma once

#include <windows.h>

#include <string>

#include "framework/handles.h"
#include "framework/pixel_rects.h"
#include "framework/window_functions.h"
#include "objects/host/options.h"
#include "objects/host/stage.h"

namespace tolvex {

class CShockwaveFlash;
class CWinApp;

struct FrameStyle {
  DWORD remove = 0;
  DWORD add = 0;
  DWORD remove_extended = 0;
  DWORD add_extended = 0;
};

FrameStyle GetFrameStyleFromAppearance(const AppearanceOptions& appearance);

// Border, caption and scale mode. A new border hides the frame; ApplyWindowRect shows it again.
void ApplyWindowStyle(HWND frame, const AppearanceOptions& appearance);

// The movie of a projector is measured through a copy in `temp_folder`, the run's.
void ApplyWindowRect(HWND frame, const SizeAndPositionOptions& options,
                     const std::string& movie_path, const std::string& temp_folder);

// A clip shape is a mask file in `temp_folder`.
void ApplyWindowShape(HWND frame, CShockwaveFlash& control, const AppearanceOptions& appearance,
                      const std::string& temp_folder);

// The mask laid over the movie as the control now shows it, in the frame's window coordinates.
UniqueRegion LoadMaskRegion(const std::string& path, HWND frame, CShockwaveFlash& control);

void ApplyTopmostAndMinimize(HWND frame, uint32_t behaviour_flags, bool show);

// The help file and, when there is a frame, the background colour.
void ApplyMiscOptions(CWinApp& app, HWND frame, const MiscOptions& misc);

}  // namespace tolvex
