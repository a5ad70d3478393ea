// Movie files: SWF files, and other projectors that carry a movie at their end.
#pragma once

#include <string>

#include "objects/host/stage.h"
#include "objects/host/swf_header.h"

namespace tolvex {

bool IsProjectorExe(const std::string& path);
bool IsMovieFile(const std::string& path);

// The header in its initial state when the file holds no movie. A file error is shown to the user.
SwfHeader GetMovieHeader(const std::string& path);

PixelSize GetMovieFrameSize(const std::string& path);

}  // namespace tolvex
