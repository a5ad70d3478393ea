// Downloading a URL into a file through WinINet, which is loaded for each download.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolvex {

// Scripts see these numbers. The text is the system's reason, or the count of bytes so far.
enum class DownloadEvent { kFailure = 0, kProgress = 1 };

// Gives false to cancel.
using DownloadReporter = std::function<bool(DownloadEvent event, std::string_view text)>;

// True when the whole response is in the file, whatever the server's status code. After a failure
// or a cancel the file keeps what had arrived.
bool DownloadUrlToFile(const std::string& url, const std::string& path,
                       const DownloadReporter& report);

}  // namespace tolvex
