// How a test outside the process watches and steers the control: through files in the folder that
// FLASH_STANDIN_FOLDER names. Without that variable nothing here has any effect.
#pragma once

#include <optional>
#include <string>

#include "standins/flash/movie.h"

namespace tolvex::standin {

bool IsProbed();

void AppendToCallLog(const std::string& line);

// The next command that the test has written whole.
std::optional<FSCommand> TakeProbeCommand();

// The projector may delete the file as soon as it has been loaded.
void KeepLayerCopy(long layer, const std::string& path);

}  // namespace tolvex::standin
