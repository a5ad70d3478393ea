#include "net/inet/download_url.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/bytes.h"
#include "base/text_codecs/base64.h"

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

std::string HttpGetRequest(const HttpGet& request) {
  // WinINet's HttpOpenRequest escapes the blanks that canonical URLs keep in their query, and
  // nothing else.
  std::string text = "GET ";
  for (const char c : request.path) {
    if (c == ' ') {
      text += "%20";
    } else {
      text += c;
    }
  }
  text += " HTTP/1.1\r\n";
  const auto add = [&text](std::string_view name, std::string_view value) {
    if (!value.empty()) text.append(name).append(": ").append(value).append("\r\n");
  };
  add("Accept", "*/*");
  add("Host", request.host);
  add("User-Agent", kUserAgent);
  add("Cookie", request.cookies);
  add("Authorization", request.authorization);
  return text + "\r\n";
}

bool OffersBasicAuthentication(const std::vector<std::string_view>& challenges) {
  // Each challenge begins with its scheme; several may share a value, separated by commas.
  constexpr std::string_view kBasic = "basic";
  for (const std::string_view value : challenges) {
    for (std::string_view piece : SplitAtAny(value, ",")) {
      piece.remove_prefix(std::min(piece.find_first_not_of(" \t"), piece.size()));
      if (StartsWithIgnoringCase(piece, kBasic) &&
          (piece.size() == kBasic.size() || piece[kBasic.size()] == ' ')) {
        return true;
      }
    }
  }
  return false;
}

std::string BasicAuthorization(std::string_view username, std::string_view password) {
  const std::string pair = std::string(username) + ':' + std::string(password);
  return "Basic " + Base64Encode(AsBytes(pair));
}

}  // namespace tolvex
