// However the bytes of an answer are split, the reader gives the same body and the same end, and
// a body is never larger than the bytes that carried it.
#include <cstdlib>

#include "base/bytes.h"
#include "net/inet/http_response.h"

namespace tolvex {
namespace {

struct Reading {
  HttpResponseReader::State state;
  std::string body;
  bool operator==(const Reading&) const = default;
};

Reading Read(std::string_view answer, size_t piece_size) {
  HttpResponseReader reader;
  std::string body;
  for (size_t at = 0; at < answer.size(); at += piece_size) {
    reader.take(answer.substr(at, piece_size), body);
  }
  reader.hangUp();
  return {reader.state(), body};
}

}  // namespace
}  // namespace tolvex

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer = tolvex::AsText({data, size});
  const tolvex::Reading whole = tolvex::Read(answer, answer.size() + 1);
  if (whole.body.size() > answer.size()) std::abort();
  for (const size_t piece_size : {1, 3, 512}) {
    if (tolvex::Read(answer, piece_size) != whole) std::abort();
  }
  return 0;
}
