#include "engine/compiler/diagnostics.h"

#include "base/format.h"

namespace tolvex {

void Diagnostics::warning(int line, std::string_view text) {
  addLine("warning", line, text);
}

void Diagnostics::error(int line, std::string_view text) {
  addLine("error", line, text);
  throw CompileAbort();
}

void Diagnostics::addLine(const char* severity, int line, std::string_view text) {
  text_ += Format("%s: line %d: ", severity, line);
  text_ += text;
  text_ += "\r\n";
}

}  // namespace tolvex
