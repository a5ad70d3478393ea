// What a download sends of a URL, and where its redirects may lead: rules over text alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvex {

// How a download names itself to the server.
inline constexpr char kUserAgent[] = "TOLVEX Nuvel 1.0";

// A line break in a URL that is sent as it stands ends the request line early and adds whatever
// follows to the request. Other control characters have no place in a URL either.
bool HasControlCharacter(std::string_view url);

// The fragment names a place in the document, for the client alone.
std::string_view WithoutFragment(std::string_view url);

// An answer of these statuses ends with its headers, whatever size they announce: a 304's
// Content-Length is that of the copy that the client is told it has (RFC 9112, 6.3).
bool HasNoBody(unsigned status);

// Redirects stay with HTTP, and never lead from a secure connection to a plain one.
enum class Redirect { kAllowed, kLeavesHttp, kLeavesSecurity };
Redirect JudgeRedirect(std::string_view from, std::string_view to);

// The GET request that WinINet sends for a download, with its cookies and credentials when there
// are any. `path` is that of a canonical URL, with its query; `host` is the Host field's value,
// with the port unless it is HTTP's own.
struct HttpGet {
  std::string_view path, host, cookies, authorization;
};
std::string HttpGetRequest(const HttpGet& request);

// Whether one of the server's challenges (WWW-Authenticate values) is for Basic authentication.
bool OffersBasicAuthentication(const std::vector<std::string_view>& challenges);

// The Authorization field's value for Basic authentication (RFC 7617).
std::string BasicAuthorization(std::string_view username, std::string_view password);

}  // namespace tolvex
