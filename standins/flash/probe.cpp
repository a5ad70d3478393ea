#include "standins/flash/probe.h"

#include <windows.h>

#include "base/byte_reader.h"
#include "standins/flash/text.h"

namespace tolvex::standin {
namespace {

const std::string& ProbeFolder() {
  static const std::string folder = [] {
    char text[MAX_PATH] = "";
    GetEnvironmentVariableA("FLASH_STANDIN_FOLDER", text, sizeof text);
    return std::string(text);
  }();
  return folder;
}

}  // namespace

bool IsProbed() {
  return !ProbeFolder().empty();
}

void AppendToCallLog(const std::string& line) {
  if (!IsProbed()) return;
  // Opened for each line, so that the log is whole at every moment, even after a crash.
  if (const UniqueFile log = OpenStdioFile(ProbeFolder() + "\\calls.txt", "ab")) {
    std::fputs((line + '\n').c_str(), log.get());
  }
}

std::optional<FSCommand> TakeProbeCommand() {
  static size_t bytes_taken = 0;
  if (!IsProbed()) return std::nullopt;
  const Bytes file = ReadWholeFile(ProbeFolder() + "\\commands").value_or(Bytes());
  ByteReader reader(file);
  reader.seek(bytes_taken);
  const FSCommand command{FromUtf8(reader.cString()), FromUtf8(reader.cString())};
  if (!reader.ok()) return std::nullopt;
  bytes_taken = reader.position();
  return command;
}

void KeepLayerCopy(long layer, const std::string& path) {
  if (!IsProbed()) return;
  CopyFileA(path.c_str(), (ProbeFolder() + "\\layer" + std::to_string(layer)).c_str(), FALSE);
}

}  // namespace tolvex::standin
