// Windows paths as text: taking them apart, and joining them safely. Nothing here touches a disk.
// Both kinds of slash separate names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// The parts of "C:\movies\intro.swf".
std::string PathFolderPart(std::string_view path);        // C:\movies\ with its last separator
std::string PathFileName(std::string_view path);          // intro.swf
std::string PathWithoutExtension(std::string_view path);  // C:\movies\intro
std::string PathBaseName(std::string_view path);          // intro
std::string PathExtension(std::string_view path);         // .swf

// The path ending in a backslash, which replaces a slash there.
std::string AddTrailingBackslash(std::string_view path);

// The names between the separators, without the empty ones.
std::vector<std::string> SplitPath(std::string_view path);

// `folder`, which is empty or ends in a separator, followed by a name that came from outside.
// Nothing when the name could lead anywhere but into that folder: to a parent, a drive or a device;
// nor when Windows would change it, as it does a name that ends in a dot or a blank, or refuse it.
std::optional<std::string> JoinInside(std::string_view folder, std::string_view name);

}  // namespace tolvex
