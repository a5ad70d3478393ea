// Movie files: SWF files, and other projectors that carry a movie at their end.
#pragma once

#include <string>

#include "objects/host/stage.h"
#include "objects/host/swf_header.h"

namespace tolvex {

bool IsProjectorExe(const std::string& path);
bool IsMovieFile(const std::string& path);

// The header in its initial state when the file holds no movie. A file error is shown to the user.
// The movie of a projector is read from a copy in `temp_folder`.
SwfHeader GetMovieHeader(const std::string& path, const std::string& temp_folder);

PixelSize GetMovieFrameSize(const std::string& path, const std::string& temp_folder);

}  // namespace tolvex
