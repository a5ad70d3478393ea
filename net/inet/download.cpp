#include "net/inet/download.h"

#include <windows.h>

#include <wininet.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "base/file.h"
#include "framework/handles.h"
#include "framework/later_functions.h"
#include "framework/system_error.h"
#include "net/inet/direct_http.h"
#include "net/inet/download_answer.h"
#include "net/inet/download_url.h"

namespace tolvex {
namespace {

constexpr DWORD kPieceSize = 512;
constexpr DWORD kRequestFlags =
    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_AUTO_REDIRECT;
// For each send and receive. Without it a server that says nothing holds the projector for as long
// as WinINet pleases, which under Wine is for good.
constexpr DWORD kHttpTimeout = 60'000;  // milliseconds

// Early Windows 95 has no WinINet, and the projector must start there all the same.
struct WinInet {
  template <typename Function>
  Function* find(const char* name) {
    Function* function = FindExport<Function*>(library.get(), name);
    is_complete = is_complete && function;
    return function;
  }

  UniqueLibrary library{LoadLibraryA("wininet.dll")};
  bool is_complete = true;
  decltype(InternetCanonicalizeUrlA)* canonicalize_url =
      find<decltype(InternetCanonicalizeUrlA)>("InternetCanonicalizeUrlA");
  decltype(InternetCombineUrlA)* combine_url =
      find<decltype(InternetCombineUrlA)>("InternetCombineUrlA");
  decltype(InternetOpenA)* open = find<decltype(InternetOpenA)>("InternetOpenA");
  decltype(InternetOpenUrlA)* open_url = find<decltype(InternetOpenUrlA)>("InternetOpenUrlA");
  decltype(InternetCrackUrlA)* crack_url = find<decltype(InternetCrackUrlA)>("InternetCrackUrlA");
  decltype(InternetConnectA)* connect = find<decltype(InternetConnectA)>("InternetConnectA");
  decltype(HttpOpenRequestA)* open_request = find<decltype(HttpOpenRequestA)>("HttpOpenRequestA");
  decltype(HttpSendRequestA)* send_request = find<decltype(HttpSendRequestA)>("HttpSendRequestA");
  decltype(InternetSetOptionA)* set_option =
      find<decltype(InternetSetOptionA)>("InternetSetOptionA");
  decltype(InternetReadFile)* read = find<decltype(InternetReadFile)>("InternetReadFile");
  decltype(InternetCloseHandle)* close = find<decltype(InternetCloseHandle)>("InternetCloseHandle");
  decltype(HttpQueryInfoA)* query = find<decltype(HttpQueryInfoA)>("HttpQueryInfoA");
  decltype(InternetQueryOptionA)* query_option =
      find<decltype(InternetQueryOptionA)>("InternetQueryOptionA");
  decltype(InternetGetCookieA)* get_cookie =
      find<decltype(InternetGetCookieA)>("InternetGetCookieA");
  decltype(InternetSetCookieA)* set_cookie =
      find<decltype(InternetSetCookieA)>("InternetSetCookieA");
};

using UniqueInternetHandle = std::unique_ptr<void, decltype(InternetCloseHandle)*>;

// A request and, for HTTP, the connection that it belongs to, which must outlive it.
struct Response {
  explicit Response(const WinInet& inet)
      : connection(nullptr, inet.close), request(nullptr, inet.close) {}

  explicit operator bool() const { return request != nullptr; }
  HINTERNET get() const { return request.get(); }

  UniqueInternetHandle connection;
  UniqueInternetHandle request;
};

// Gives false, after telling the handler why in WinINet's words or the system's.
bool Fail(const WinInet& inet, const DownloadReporter& report, DWORD error = GetLastError()) {
  report(DownloadEvent::kFailure, SystemErrorText(error, inet.library.get()));
  return false;
}

// What one of WinINet's URL functions writes into a buffer that it asks to be made larger.
std::optional<std::string> UrlText(const auto& write) {
  std::string text;
  DWORD size = INTERNET_MAX_URL_LENGTH;
  const auto attempt = [&] {
    text.resize(size);
    return write(text.data(), &size);
  };
  if (!attempt() && (GetLastError() != ERROR_INSUFFICIENT_BUFFER || !attempt())) {
    return std::nullopt;
  }
  return std::string(UpToNul(text));
}

std::optional<std::string> CanonicalUrl(const WinInet& inet, const std::string& url) {
  return UrlText([&](char* buffer, DWORD* size) {
    return inet.canonicalize_url(url.c_str(), buffer, size, ICU_BROWSER_MODE);
  });
}

// A redirect's target may be relative to the URL that gave it.
std::optional<std::string> CombinedUrl(const WinInet& inet, const std::string& base,
                                       const std::string& relative) {
  return UrlText([&](char* buffer, DWORD* size) {
    return inet.combine_url(base.c_str(), relative.c_str(), buffer, size, ICU_BROWSER_MODE);
  });
}

std::optional<std::string> QueryText(const WinInet& inet, HINTERNET response, DWORD info) {
  std::string text(256, '\0');
  DWORD size = text.size();
  if (!inet.query(response, info, text.data(), &size, nullptr)) {
    if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::nullopt;
    text.resize(size + 1);
    if (!inet.query(response, info, text.data(), &size, nullptr)) return std::nullopt;
  }
  text.resize(size);
  return text;
}

// Nothing for a response that is not HTTP.
std::optional<DWORD> StatusCode(const WinInet& inet, HINTERNET response) {
  DWORD status = 0;
  DWORD size = sizeof status;
  if (!inet.query(response, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size,
                  nullptr)) {
    return std::nullopt;
  }
  return status;
}

// 0 when the server does not say.
uint64_t AnnouncedSize(const WinInet& inet, HINTERNET response) {
  const auto digits = QueryText(inet, response, HTTP_QUERY_CONTENT_LENGTH);
  return digits ? std::strtoull(digits->c_str(), nullptr, 10) : 0;
}

// Where the server sends the client instead, when it does.
std::optional<std::string> RedirectTarget(const DownloadAnswer& answer) {
  switch (answer.status()) {
    case HTTP_STATUS_MOVED:
    case HTTP_STATUS_REDIRECT:
    case HTTP_STATUS_REDIRECT_METHOD:
    case HTTP_STATUS_REDIRECT_KEEP_VERB:
    case HTTP_STATUS_PERMANENT_REDIRECT:
      return answer.location();
    default:
      return std::nullopt;
  }
}

// An answer as WinINet reads it.
class WinInetAnswer : public DownloadAnswer {
 public:
  WinInetAnswer(const WinInet& inet, Response response)
      : inet_(inet), response_(std::move(response)) {}

  unsigned status() const override { return StatusCode(inet_, response_.get()).value_or(0); }

  std::optional<std::string> location() const override {
    return QueryText(inet_, response_.get(), HTTP_QUERY_LOCATION);
  }

  bool read(std::span<char> piece, size_t& count) override {
    count = 0;
    // WinINet would wait for a body that does not come until the server hangs up.
    if (HasNoBody(status())) return true;
    DWORD size = 0;
    if (!inet_.read(response_.get(), piece.data(), piece.size(), &size)) return false;
    count = size;
    total_ += size;
    // WinINet takes a connection that breaks for the end of the body.
    if (size == 0 && total_ < AnnouncedSize(inet_, response_.get())) {
      SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
      return false;
    }
    return true;
  }

 private:
  const WinInet& inet_;
  Response response_;
  uint64_t total_ = 0;
};

// The URL as it goes out, or nothing after a report.
std::optional<std::string> RequestUrl(const WinInet& inet, const std::string& url,
                                      const DownloadReporter& report) {
  if (HasControlCharacter(url)) {
    Fail(inet, report, ERROR_INTERNET_INVALID_URL);
    return std::nullopt;
  }
  auto canonical = CanonicalUrl(inet, std::string(WithoutFragment(url)));
  if (canonical && HasControlCharacter(*canonical)) {
    Fail(inet, report, ERROR_INTERNET_INVALID_URL);
    return std::nullopt;
  }
  return canonical;
}

// The error that WinINet's own redirects, which these replace, give for a redirect refused.
std::optional<DWORD> RedirectRefusal(std::string_view from, std::string_view to) {
  switch (JudgeRedirect(from, to)) {
    case Redirect::kLeavesHttp:
      return ERROR_HTTP_REDIRECT_FAILED;
    case Redirect::kLeavesSecurity:
      return ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR;
    case Redirect::kAllowed:
      break;
  }
  return std::nullopt;
}

// The parts of a URL that InternetConnect and HttpOpenRequest take.
struct HttpTarget {
  bool is_secure;
  std::string host, username, password, path;
  INTERNET_PORT port;
};

// Nothing for a URL that is not HTTP.
std::optional<HttpTarget> HttpTargetOf(const WinInet& inet, const std::string& url) {
  URL_COMPONENTSA parts = {.dwStructSize = sizeof parts};
  // Non-zero lengths without buffers ask for pointers into the URL.
  parts.dwHostNameLength = parts.dwUserNameLength = parts.dwPasswordLength = 1;
  parts.dwUrlPathLength = parts.dwExtraInfoLength = 1;
  if (!inet.crack_url(url.c_str(), 0, 0, &parts)) return std::nullopt;
  if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
    return std::nullopt;
  }
  const auto part = [](const char* text, DWORD length) {
    return text ? std::string(text, length) : std::string();
  };
  std::string path = part(parts.lpszUrlPath, parts.dwUrlPathLength) +
                     part(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  return HttpTarget{parts.nScheme == INTERNET_SCHEME_HTTPS,
                    part(parts.lpszHostName, parts.dwHostNameLength),
                    part(parts.lpszUserName, parts.dwUserNameLength),
                    part(parts.lpszPassword, parts.dwPasswordLength),
                    path.empty() ? "/" : std::move(path),
                    parts.nPort};
}

// What InternetOpenUrl does for HTTP, with the time-outs that it gives no way to set.
Response SendHttpRequest(const WinInet& inet, HINTERNET session, const HttpTarget& target) {
  const auto named = [](const std::string& text) { return text.empty() ? nullptr : text.c_str(); };
  const char* accepted_types[] = {"*/*", nullptr};
  Response response(inet);
  response.connection.reset(inet.connect(session, target.host.c_str(), target.port,
                                         named(target.username), named(target.password),
                                         INTERNET_SERVICE_HTTP, 0, 0));
  if (!response.connection) return response;
  response.request.reset(inet.open_request(
      response.connection.get(), "GET", target.path.c_str(), nullptr, nullptr, accepted_types,
      kRequestFlags | (target.is_secure ? INTERNET_FLAG_SECURE : 0), 0));
  if (!response.request) return response;
  for (const DWORD option : {INTERNET_OPTION_SEND_TIMEOUT, INTERNET_OPTION_RECEIVE_TIMEOUT}) {
    DWORD timeout = kHttpTimeout;
    inet.set_option(response.request.get(), option, &timeout, sizeof timeout);
  }
  if (!inet.send_request(response.request.get(), nullptr, 0, nullptr, 0)) {
    const DWORD error = GetLastError();
    response.request.reset();
    SetLastError(error);
  }
  return response;
}

// Null on failure, with the reason in GetLastError(). `target` is the URL's, when it is HTTP.
Response SendRequest(const WinInet& inet, HINTERNET session, const std::string& url,
                     const std::optional<HttpTarget>& target) {
  if (target) return SendHttpRequest(inet, session, *target);
  Response response(inet);
  response.request.reset(inet.open_url(session, url.c_str(), nullptr, 0, kRequestFlags, 0));
  return response;
}

// Whether WinINet's settings ask for a configuration script, or for one that the network announces:
// either may name a proxy for any URL, which only WinINet would use. False where WinINet does not
// know of such settings, as before Internet Explorer 5.
bool FindsProxiesItself(const WinInet& inet) {
  INTERNET_PER_CONN_OPTIONA flags = {.dwOption = INTERNET_PER_CONN_FLAGS};
  INTERNET_PER_CONN_OPTION_LISTA list = {
      .dwSize = sizeof list, .dwOptionCount = 1, .pOptions = &flags};
  DWORD size = sizeof list;
  if (!inet.query_option(nullptr, INTERNET_OPTION_PER_CONNECTION_OPTION, &list, &size)) {
    return false;
  }
  return (flags.Value.dwValue & (PROXY_TYPE_AUTO_PROXY_URL | PROXY_TYPE_AUTO_DETECT)) != 0;
}

// Whether WinINet's settings send HTTP to the server itself, rather than to a proxy.
bool ConnectsDirectly(const WinInet& inet, HINTERNET session) {
  if (FindsProxiesItself(inet)) return false;
  std::vector<char> info(sizeof(INTERNET_PROXY_INFO) + INTERNET_MAX_URL_LENGTH);
  const auto query = [&] {
    DWORD size = info.size();
    const bool done = inet.query_option(session, INTERNET_OPTION_PROXY, info.data(), &size);
    info.resize(std::max<size_t>(size, sizeof(INTERNET_PROXY_INFO)));
    return done;
  };
  if (!query() && (GetLastError() != ERROR_INSUFFICIENT_BUFFER || !query())) return false;
  return reinterpret_cast<const INTERNET_PROXY_INFO*>(info.data())->dwAccessType ==
         INTERNET_OPEN_TYPE_DIRECT;
}

// The cookies that WinINet keeps for the URL, as a Cookie field's value.
std::string CookiesFor(const WinInet& inet, const std::string& url) {
  DWORD size = 0;
  if (!inet.get_cookie(url.c_str(), nullptr, nullptr, &size) || size == 0) return {};
  std::string cookies(size, '\0');
  if (!inet.get_cookie(url.c_str(), nullptr, cookies.data(), &size)) return {};
  return std::string(UpToNul(cookies));
}

// Null on failure, with the reason in GetLastError(). Plain HTTP that WinINet would send to the
// server itself is read over a connection of our own; the rest, through WinINet.
std::unique_ptr<DownloadAnswer> OpenAnswer(const WinInet& inet, HINTERNET session,
                                           bool connects_directly, const std::string& url) {
  const auto target = HttpTargetOf(inet, url);
  if (connects_directly && target && !target->is_secure) {
    return OpenDirectHttp({
        .host = target->host,
        .port = target->port,
        .path = target->path,
        .username = target->username,
        .password = target->password,
        .cookies = [&] { return CookiesFor(inet, url); },
        .keep_cookie =
            [&](const std::string& set_cookie) {
              inet.set_cookie(url.c_str(), nullptr, set_cookie.c_str());
            },
    });
  }
  Response response = SendRequest(inet, session, url, target);
  if (!response) return nullptr;
  // Under Wine a server that hangs up without a word gives a response of status 0.
  if (StatusCode(inet, response.get()) == 0) {
    SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
    return nullptr;
  }
  return std::make_unique<WinInetAnswer>(inet, std::move(response));
}

// The answer at the end of the redirects, or null after a report.
std::unique_ptr<DownloadAnswer> OpenFinalAnswer(const WinInet& inet, HINTERNET session,
                                                std::string url, const DownloadReporter& report) {
  const bool connects_directly = ConnectsDirectly(inet, session);
  for (int redirects = 0;; ++redirects) {
    auto answer = OpenAnswer(inet, session, connects_directly, url);
    if (!answer) {
      Fail(inet, report);
      return nullptr;
    }
    const auto target = RedirectTarget(*answer);
    if (!target) return answer;
    if (redirects == kMaxRedirects) {
      Fail(inet, report, ERROR_HTTP_REDIRECT_FAILED);
      return nullptr;
    }
    const auto combined = CombinedUrl(inet, url, *target);
    const auto next = combined ? RequestUrl(inet, *combined, report) : std::nullopt;
    if (!next) {
      if (!combined) Fail(inet, report, ERROR_INTERNET_INVALID_URL);
      return nullptr;
    }
    if (const auto refusal = RedirectRefusal(url, *next)) {
      Fail(inet, report, *refusal);
      return nullptr;
    }
    url = *next;
  }
}

bool Transfer(const WinInet& inet, DownloadAnswer& answer, ReplacementFile& file,
              const DownloadReporter& report) {
  char piece[kPieceSize];
  size_t size = 0;
  uint64_t total = 0;
  while (true) {
    if (!answer.read(piece, size)) return Fail(inet, report);
    if (size == 0) break;
    if (std::fwrite(piece, size, 1, file.get()) != 1) return Fail(inet, report);
    total += size;
    if (!report(DownloadEvent::kProgress, std::to_string(total))) return false;
  }
  return file.commit() || Fail(inet, report);
}

}  // namespace

bool DownloadUrlToFile(const std::string& url, const std::string& path,
                       const DownloadReporter& report) {
  const WinInet inet;
  if (!inet.is_complete) return false;
  ReplacementFile file(path);
  if (!file) return false;
  const auto request_url = RequestUrl(inet, url, report);
  if (!request_url) return false;

  const UniqueInternetHandle session(
      inet.open(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), inet.close);
  if (!session) return Fail(inet, report);
  const auto answer = OpenFinalAnswer(inet, session.get(), *request_url, report);
  return answer && Transfer(inet, *answer, file, report);
}

}  // namespace tolvex
