// HTTP read over a connection of our own, where WinINet would connect to the server directly.
//
// WinINet takes an answer that breaks off for a whole one; this reading knows where each answer
// ends, and fails with WinINet's own reasons when it does not arrive whole. It sends what WinINet
// sends, keeps WinINet's cookies, and answers a request for Basic credentials with those of the
// URL, so that a server sees no difference.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "net/inet/download_answer.h"

namespace tolvex {

struct DirectRequest {
  std::string host;
  uint16_t port;
  std::string path;  // with the query
  std::string username, password;
  // The cookies to send, as one field's value, and one to keep from the answer's Set-Cookie.
  std::function<std::string()> cookies;
  std::function<void(const std::string& set_cookie)> keep_cookie;
};

// Null when no head arrived, with the reason in GetLastError().
std::unique_ptr<DownloadAnswer> OpenDirectHttp(const DirectRequest& request);

}  // namespace tolvex
