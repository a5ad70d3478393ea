// The options as a settings stream: the form that they have in the executable and in the registry.
// The stream carries the help file and the About file themselves, not their paths.
#pragma once

#include <functional>
#include <string>

#include "base/bytes.h"
#include "objects/host/options.h"

namespace tolvex {

using FileWriter = std::function<void(const std::string& path, ByteSpan bytes)>;

// Reads as much as the stream holds; the fields beyond its end stay as they were. Embedded files
// go into `folder` through `write_file`, except those whose names would lead out of it.
void ReadProjectorSettings(ProjectorOptions& options, ByteSpan stream, const std::string& folder,
                           const FileWriter& write_file);

Bytes WriteProjectorSettings(const ProjectorOptions& options);

}  // namespace tolvex
