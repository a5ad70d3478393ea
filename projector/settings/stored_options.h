// Where the options come from and go to: the user's copy in the registry, which holds for as long
// as the executable has the settings stamp that the copy was made under, and else the executable.
#pragma once

#include "objects/host/options.h"

namespace tolvex {

class CWinApp;

// Options that come from the executable become the new copy, and the files embedded in them are
// written into `folder`. Throws CException when a resource is missing or an embedded file cannot
// be written.
ProjectorOptions LoadProjectorOptions(const CWinApp& app, const std::string& folder);

bool SaveProjectorOptions(const CWinApp& app, const ProjectorOptions& options);

}  // namespace tolvex
