// Pinging a host through a raw socket. It blocks for up to a second for each request.
#pragma once

#include <string>

#include "net/inet/echo.h"

namespace tolvex {

// The count of replies. A failure before the first request is reported and gives 0.
int PingHost(const std::string& host, int count, const PingReporter& report);

}  // namespace tolvex
