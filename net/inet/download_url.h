// What a download sends of a URL, and where its redirects may lead: rules over text alone.
#pragma once

#include <string_view>

namespace tolvex {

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

}  // namespace tolvex
