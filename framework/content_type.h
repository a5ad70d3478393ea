// The media types that the registry knows for file extensions.
#pragma once

#include <string>

namespace tolvex {

// By the text from the name's last '.' on; "application/octet-stream" when none is registered.
std::string ContentTypeOfFile(const std::string& path);

}  // namespace tolvex
