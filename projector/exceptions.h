// The one way in which the projector shows an exception to the user.
#pragma once

#include "framework/exception.h"

namespace tolvex {

// An error box with the main window's caption. While there is no main window it shows nothing.
void ReportException(const CException& error);

}  // namespace tolvex
