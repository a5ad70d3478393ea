/*
 * Gives scripts a stdio file as a stream class. Construct opens the file first and makes an
 * instance only if that worked, otherwise it returns null; the instance then owns the file through
 * its StdioStream. Each member fetches that stream with Common::stream, and the members shared
 * with the other kind of stream are joined in from Common.
 */
#include "objects/system/streams/file_stream.h"

#include "objects/system/streams/stdio_stream.h"
#include "objects/system/streams/stream_members.h"

namespace tolvex {
namespace {

using Common = StreamMembers<StdioStream>;

// No argument means a temporary file. A path that cannot be converted gives null and not a
// temporary file.
UniqueFile OpenByArguments(HostCall& call) {
  if (!call.has(0)) return CreateTemporaryFile();
  const auto path = call.ansi(0);
  if (!path) return nullptr;
  return OpenStdioFile(*path, BinaryFileMode(call.ansi(1).value_or("r+")).c_str());
}

ScriptValue Construct(HostCall& call) {
  UniqueFile file = OpenByArguments(call);
  if (!file) return Null();
  return call.newInstance<StreamInstance<StdioStream>>(StdioStream(std::move(file)));
}

ScriptValue Put(HostCall& call) {
  // Only the low 8 bits are written, so 321 writes byte 65.
  const auto code = call.integer(0);
  return Boolean(code && Common::stream(call).write(Bytes{static_cast<uint8_t>(*code)}));
}

ScriptValue Unget(HostCall& call) {
  // A missing character becomes kEndOfStream, which returns false without touching the stream.
  const int code = CharacterArgument(call).value_or(kEndOfStream);
  return Boolean(code != kEndOfStream && Common::stream(call).unget(code));
}

ScriptValue Flush(HostCall& call) {
  return Boolean(Common::stream(call).flush());
}

// What is still in the buffer goes out here, so a failure to write it is told here.
ScriptValue Close(HostCall& call) {
  const bool flushed = Common::stream(call).flush();
  Common::Close(call);
  return Boolean(flushed);
}

ScriptValue GetPos(HostCall& call) {
  return Integer(Common::stream(call).position());
}

void SetPos(HostCall& call) {
  if (const auto position = PositionArgument(call)) Common::stream(call).seek(*position);
}

ScriptValue GetLength(HostCall& call) {
  return Integer(Common::stream(call).length());
}

void SetLength(HostCall& call) {
  if (const auto length = PositionArgument(call)) Common::stream(call).truncate(*length);
}

// After the members that both kinds of stream have.
constexpr std::array kFileMembers = {
    Property("pos", GetPos, SetPos),
    Property("eof", Common::Eof),
    Property("length", GetLength, SetLength),
};

constexpr auto kMembers = JoinMembers(Common::Members(Put, Unget, Flush, Close), kFileMembers);

constexpr ClassDefinition kClass = {"FileStream", kMembers, Construct, Construct};

}  // namespace

// Both global names hold the same class.
void RegisterFileStreamScriptClass(EngineContext& ctx) {
  SetGlobal(ctx, "Stream", DefineClass(ctx, kClass));
}

}  // namespace tolvex
