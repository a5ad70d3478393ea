#include "net/inet/download.h"

#include <windows.h>

#include <wininet.h>

#include <cstdlib>

#include "base/file.h"
#include "framework/handles.h"
#include "framework/system_error.h"

namespace tolvex {
namespace {

constexpr char kUserAgent[] = "TOLVEX Nuvel 1.0";
constexpr DWORD kPieceSize = 512;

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
  decltype(InternetOpenA)* open = find<decltype(InternetOpenA)>("InternetOpenA");
  decltype(InternetOpenUrlA)* open_url = find<decltype(InternetOpenUrlA)>("InternetOpenUrlA");
  decltype(InternetReadFile)* read = find<decltype(InternetReadFile)>("InternetReadFile");
  decltype(InternetCloseHandle)* close = find<decltype(InternetCloseHandle)>("InternetCloseHandle");
  decltype(HttpQueryInfoA)* query = find<decltype(HttpQueryInfoA)>("HttpQueryInfoA");
};

using UniqueInternetHandle = std::unique_ptr<void, decltype(InternetCloseHandle)*>;

std::optional<std::string> CanonicalUrl(const WinInet& inet, const std::string& url) {
  std::string canonical;
  DWORD size = INTERNET_MAX_URL_LENGTH;
  const auto attempt = [&] {
    canonical.resize(size);
    return inet.canonicalize_url(url.c_str(), canonical.data(), &size, ICU_BROWSER_MODE);
  };
  if (!attempt() && (GetLastError() != ERROR_INSUFFICIENT_BUFFER || !attempt())) {
    return std::nullopt;
  }
  return std::string(UpToNul(canonical));
}

// 0 when the server does not say.
uint64_t AnnouncedSize(const WinInet& inet, HINTERNET response) {
  char digits[32] = {};
  DWORD size = sizeof digits;
  if (!inet.query(response, HTTP_QUERY_CONTENT_LENGTH, digits, &size, nullptr)) return 0;
  return std::strtoull(digits, nullptr, 10);
}

bool Fail(const DownloadReporter& report, DWORD error = GetLastError()) {
  report(DownloadEvent::kFailure, SystemErrorText(error));
  return false;
}

bool Transfer(const WinInet& inet, HINTERNET response, UniqueFile file,
              const DownloadReporter& report) {
  char piece[kPieceSize];
  DWORD size = 0;
  uint64_t total = 0;
  while (true) {
    if (!inet.read(response, piece, sizeof piece, &size)) return Fail(report);
    if (size == 0) break;
    if (std::fwrite(piece, size, 1, file.get()) != 1) return Fail(report);
    total += size;
    if (!report(DownloadEvent::kProgress, std::to_string(total))) return false;
  }
  // WinINet takes a connection that breaks for the end of the body.
  if (total < AnnouncedSize(inet, response)) return Fail(report, ERROR_HANDLE_EOF);
  return CloseWrittenFile(std::move(file)) || Fail(report);
}

}  // namespace

bool DownloadUrlToFile(const std::string& url, const std::string& path,
                       const DownloadReporter& report) {
  const WinInet inet;
  if (!inet.is_complete) return false;
  UniqueFile file = OpenStdioFile(path, "wb");
  if (!file) return false;
  const auto canonical = CanonicalUrl(inet, url);
  if (!canonical) return false;

  const UniqueInternetHandle session(
      inet.open(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0), inet.close);
  if (!session) return Fail(report);
  const UniqueInternetHandle response(
      inet.open_url(session.get(), canonical->c_str(), nullptr, 0,
                    INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE, 0),
      inet.close);
  if (!response) return Fail(report);
  return Transfer(inet, response.get(), std::move(file), report);
}

}  // namespace tolvex
