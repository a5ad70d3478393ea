// Reading INI files through the system's profile functions, however long their answers are.
#pragma once

#include <string>
#include <vector>

namespace tolvex {

// Where the profile functions take a file to be: a bare name is in the Windows folder, and any
// other relative path in the current folder.
std::string ProfileFilePath(const std::string& file);

std::string ReadProfileText(const std::string& file, const std::string& section,
                            const std::string& key, const char* fallback);

// Each entry is "key=value".
std::vector<std::string> ReadProfileSection(const std::string& file, const std::string& section);

std::vector<std::string> ReadProfileSectionNames(const std::string& file);

}  // namespace tolvex
