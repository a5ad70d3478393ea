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

// A server that sends more redirects than a browser would follow is sending the client in circles.
constexpr int kMaxRedirects = 20;

// True when the whole response is in the file, whatever the server's status code. The response
// arrives in a file beside the target, which replaces it only then: after a failure or a cancel
// the target is as it was. A URL with a control character is refused, since WinINet would send it
// as it stands, and the fragment stays with the client. Plain HTTP that WinINet would send to the
// server directly is read over a connection of our own, which knows when an answer broke off.
bool DownloadUrlToFile(const std::string& url, const std::string& path,
                       const DownloadReporter& report);

}  // namespace tolvex
