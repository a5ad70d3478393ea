#include "objects/system/streams/file_stream.h"

#include "objects/system/streams/stdio_stream.h"
#include "objects/system/streams/stream_members.h"

namespace tolvex {
namespace {

using Common = StreamMembers<StdioStream>;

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
  const auto code = call.integer(0);
  return Boolean(code && Common::stream(call).write(Bytes{static_cast<uint8_t>(*code)}));
}

ScriptValue Unget(HostCall& call) {
  const int code = CharacterArgument(call).value_or(kEndOfStream);
  return Boolean(code != kEndOfStream && Common::stream(call).unget(code));
}

ScriptValue Flush(HostCall& call) {
  return Boolean(Common::stream(call).flush());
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

constexpr Member kMembers[] = {
    Method("get", Common::Get),
    Method("getShort", Common::GetNumber<int16_t>),
    Method("getLong", Common::GetNumber<int32_t>),
    Method("getFloat", Common::GetNumber<float>),
    Method("getDouble", Common::GetNumber<double>),
    Method("read", Common::Read),
    Method("readLine", Common::ReadLine),
    Method("readString", Common::ReadString),
    Method("readUnicodeString", Common::ReadUnicodeString),
    Method("put", Put),
    Method("putShort", Common::PutShort),
    Method("putFloat", Common::PutFloat),
    Method("write", Common::Write),
    Method("writeLine", Common::WriteLine),
    Method("writeString", Common::WriteString),
    Method("writeUnicodeString", Common::WriteUnicodeString),
    Method("unget", Unget),
    Method("flush", Flush),
    Method("close", Common::Close),
    Property("pos", GetPos, SetPos),
    Property("eof", Common::Eof),
    Property("length", GetLength, SetLength),
};

constexpr ClassDefinition kClass = {"FileStream", kMembers, Construct, Construct};

}  // namespace

void RegisterFileStreamScriptClass(EngineContext& ctx) {
  SetGlobal(ctx, "Stream", DefineClass(ctx, kClass));
}

}  // namespace tolvex
