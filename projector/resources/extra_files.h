// The files that come with the projector: in the archive appended to it, or else beside it.
#pragma once

#include <string>

namespace tolvex {

// The path of one of those files or folders, extracted on first use, or an empty text. A failure to
// read or write is shown to the user.
std::string ExtractExtraFile(const std::string& exe_path, std::string_view relative_path,
                             const std::string& temp_folder);

// The same for the running executable.
std::string ExtractExtraFile(std::string_view relative_path, const std::string& temp_folder);

// Where they are, or will be once extracted; it ends in a backslash. Throws CException.
std::string GetAttachmentsFolder(const std::string& temp_folder);

}  // namespace tolvex
