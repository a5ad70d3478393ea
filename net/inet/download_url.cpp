#include "net/inet/download_url.h"

#include <algorithm>

#include "base/ascii.h"

namespace tolvex {

bool HasControlCharacter(std::string_view url) {
  constexpr unsigned char kDelete = 0x7F;
  return std::ranges::any_of(url, [](unsigned char c) { return c < ' ' || c == kDelete; });
}

std::string_view WithoutFragment(std::string_view url) {
  return url.substr(0, url.find('#'));
}

bool HasNoBody(unsigned status) {
  constexpr unsigned kNoContent = 204, kNotModified = 304;
  return (status >= 100 && status < 200) || status == kNoContent || status == kNotModified;
}

Redirect JudgeRedirect(std::string_view from, std::string_view to) {
  constexpr std::string_view kPlain = "http:", kSecure = "https:";
  if (!StartsWithIgnoringCase(to, kPlain) && !StartsWithIgnoringCase(to, kSecure)) {
    return Redirect::kLeavesHttp;
  }
  if (StartsWithIgnoringCase(from, kSecure) && StartsWithIgnoringCase(to, kPlain)) {
    return Redirect::kLeavesSecurity;
  }
  return Redirect::kAllowed;
}

}  // namespace tolvex
