// Reading INI files through the system's profile functions, however long their answers are.
//
// Each read gives nothing, and asks the system nothing, when the file name is no path that the
// system takes or a section or key is longer than it can be passed (see framework/ansi_text.h).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace tolvex {

// Where the profile functions take a file to be: a bare name is in the Windows folder, and any
// other relative path in the current folder.
std::string ProfileFilePath(const std::string& file);

std::optional<std::string> ReadProfileText(const std::string& file, const std::string& section,
                                           const std::string& key, const char* fallback);

// Each entry is "key=value".
std::optional<std::vector<std::string>> ReadProfileSection(const std::string& file,
                                                           const std::string& section);

std::optional<std::vector<std::string>> ReadProfileSectionNames(const std::string& file);

// Whether the profile functions can be given these texts whole.
bool FitsProfile(const std::string& file, std::initializer_list<const std::string*> texts);

}  // namespace tolvex
