// Calls Windows functions for a test outside Wine; see win32.py. One request a line:
//
//   library function argument...
//
// An argument is a decimal number, or 'x' and the hexadecimal bytes of a buffer to pass. The answer
// is the result and the buffers as the call left them, or "missing".
#include <windows.h>

#include <array>
#include <iostream>
#include <list>
#include <sstream>
#include <utility>

#include "base/ascii.h"
#include "base/bytes.h"
#include "base/format.h"
#include "framework/handles.h"

namespace tolvex {
namespace {

constexpr size_t kMostArguments = 12;

using Arguments = std::vector<intptr_t>;

template <size_t... kIndex>
intptr_t CallWith(void* function, const Arguments& arguments, std::index_sequence<kIndex...>) {
  return reinterpret_cast<intptr_t(WINAPI*)(decltype(kIndex)...)>(function)(arguments[kIndex]...);
}

template <size_t kCount = 0>
intptr_t Call(void* function, const Arguments& arguments) {
  if constexpr (kCount < kMostArguments) {
    if (arguments.size() > kCount) return Call<kCount + 1>(function, arguments);
  }
  return CallWith(function, arguments, std::make_index_sequence<kCount>());
}

Bytes FromHex(std::string_view digits) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(DigitValue(digits[i]) << 4 | DigitValue(digits[i + 1]));
  }
  return bytes;
}

std::string Answer(const std::string& request) {
  std::istringstream words(request);
  std::string library, name;
  words >> library >> name;
  void* const function = FindExport<void*>(LoadLibraryA(library.c_str()), name.c_str());
  if (!function) return "missing";

  Arguments arguments;
  std::list<Bytes> buffers;
  for (std::string word; words >> word;) {
    if (word.starts_with('x')) {
      buffers.push_back(FromHex(word.substr(1)));
      arguments.push_back(reinterpret_cast<intptr_t>(buffers.back().data()));
    } else {
      arguments.push_back(static_cast<intptr_t>(std::stoll(word)));
    }
  }
  std::string answer = std::to_string(Call(function, arguments));
  for (const Bytes& buffer : buffers) {
    answer += " x";
    for (const uint8_t byte : buffer) answer += Format("%02x", byte);
  }
  return answer;
}

}  // namespace
}  // namespace tolvex

int main() {
  for (std::string line; std::getline(std::cin, line);)
    std::cout << tolvex::Answer(line) << std::endl;
}
