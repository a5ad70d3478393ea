#include "net/inet/direct_http.h"

#include <wininet.h>

#include <chrono>

#include "framework/sockets.h"
#include "net/inet/download_url.h"
#include "net/inet/http_response.h"
#include "net/tcp_transport.h"

namespace tolvex {
namespace {

// As long as WinINet is given for each send and receive.
constexpr std::chrono::milliseconds kTimeout{60'000};
constexpr size_t kPieceSize = 512;
constexpr uint16_t kHttpPort = 80;

using State = HttpResponseReader::State;

class DirectAnswer : public DownloadAnswer {
 public:
  explicit DirectAnswer(std::unique_ptr<Transport> transport) : transport_(std::move(transport)) {}

  unsigned status() const override { return reader_.head().status; }

  std::optional<std::string> location() const override {
    const auto values = reader_.head().values("Location");
    if (values.empty()) return std::nullopt;
    return std::string(values.front());
  }

  bool read(std::span<char> piece, size_t& count) override {
    while (body_.empty() && reader_.state() == State::kReading) {
      if (!receive()) return false;
    }
    count = body_.copy(piece.data(), piece.size());
    body_.erase(0, count);
    return true;
  }

  const HttpHead& head() const { return reader_.head(); }

  // False when the answer broke off before the end of its head.
  bool readHead() {
    while (!reader_.hasHead()) {
      if (!receive()) return false;
    }
    return true;
  }

 private:
  // False, with WinINet's reason, once the answer can no longer arrive whole.
  bool receive() {
    char buffer[kPieceSize];
    const size_t count = transport_->receive(buffer);
    if (count == 0 && transport_->timedOut()) {
      SetLastError(ERROR_INTERNET_TIMEOUT);
      return false;
    }
    if (count == 0) {
      reader_.hangUp();
    } else {
      reader_.take({buffer, count}, body_);
    }
    switch (reader_.state()) {
      case State::kCutShort:
        SetLastError(ERROR_INTERNET_CONNECTION_ABORTED);
        return false;
      case State::kMalformed:
        SetLastError(ERROR_HTTP_INVALID_SERVER_RESPONSE);
        return false;
      default:
        return true;
    }
  }

  std::unique_ptr<Transport> transport_;
  HttpResponseReader reader_;
  std::string body_;  // arrived, and not yet read
};

std::string HostField(const DirectRequest& request) {
  if (request.port == kHttpPort) return request.host;
  return request.host + ':' + std::to_string(request.port);
}

std::unique_ptr<DirectAnswer> Exchange(const DirectRequest& request, std::string_view text) {
  const auto address = SocketAddress::Resolve(request.host, request.port);
  if (!address) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return nullptr;
  }
  auto transport = ConnectTcp(*address, kTimeout);
  if (!transport) {
    SetLastError(ERROR_INTERNET_CANNOT_CONNECT);
    return nullptr;
  }
  if (!SendAll(*transport, text)) {
    SetLastError(transport->timedOut() ? ERROR_INTERNET_TIMEOUT
                                       : ERROR_INTERNET_CONNECTION_ABORTED);
    return nullptr;
  }
  auto answer = std::make_unique<DirectAnswer>(std::move(transport));
  if (!answer->readHead()) return nullptr;
  return answer;
}

}  // namespace

std::unique_ptr<DownloadAnswer> OpenDirectHttp(const DirectRequest& request) {
  const std::string host = HostField(request);
  std::string authorization;
  while (true) {
    const std::string cookies = request.cookies();
    auto answer = Exchange(request, HttpGetRequest({request.path, host, cookies, authorization}));
    if (!answer) return nullptr;
    for (const std::string_view set_cookie : answer->head().values("Set-Cookie")) {
      request.keep_cookie(std::string(set_cookie));
    }
    // The credentials go out once, when the server asks for them, as WinINet sends them.
    const bool is_asked = answer->status() == HTTP_STATUS_DENIED && authorization.empty() &&
                          !request.username.empty() &&
                          OffersBasicAuthentication(answer->head().values("WWW-Authenticate"));
    if (!is_asked) return answer;
    authorization = BasicAuthorization(request.username, request.password);
  }
}

}  // namespace tolvex
