#include "objects/system/streams/string_stream.h"

#include <zlib.h>

#include "base/file.h"
#include "objects/system/streams/compression.h"
#include "objects/system/streams/stream_members.h"

namespace tolvex {
namespace {

using Instance = StreamInstance<MemoryStream>;
using Common = StreamMembers<MemoryStream>;

constexpr int kDefaultCompressionLevel = 6;

ByteSpan Content(HostCall& call) {
  return Common::stream(call).content();
}

ScriptValue StreamOr(HostCall& call, std::optional<Bytes> bytes, ScriptValue otherwise) {
  return bytes ? call.newInstance<Instance>(MemoryStream(std::move(*bytes))) : otherwise;
}

ScriptValue Construct(HostCall& call) {
  const auto mode = call.int32(0);
  return call.newInstance<Instance>(mode ? MemoryStream(*mode) : MemoryStream());
}

ScriptValue Put(HostCall& call) {
  if (const auto code = CharacterArgument(call)) {
    Common::stream(call).write(Bytes{static_cast<uint8_t>(*code)});
  }
  return Undefined();
}

ScriptValue Unget(HostCall& call) {
  Common::stream(call).unget(CharacterArgument(call));
  return Undefined();
}

// Nothing is ever held back.
ScriptValue Flush(HostCall&) {
  return Undefined();
}

ScriptValue SaveToFile(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? Boolean(WriteWholeFile(*path, Content(call))) : Undefined();
}

ScriptValue ReadFromFile(HostCall& call) {
  const auto path = call.ansi(0);
  return path ? StreamOr(call, ReadWholeFile(*path), Undefined()) : Undefined();
}

ScriptValue CompressContent(HostCall& call) {
  const int level = call.int32(0).value_or(kDefaultCompressionLevel);
  return StreamOr(call, Compress(Content(call), level), Null());
}

ScriptValue UncompressContent(HostCall& call) {
  return StreamOr(call, Uncompress(Content(call)), Null());
}

ScriptValue ToString(HostCall& call) {
  return call.string(AsText(Content(call)));
}

ScriptValue GetGetPos(HostCall& call) {
  return Integer(Common::stream(call).getPosition());
}

void SetGetPos(HostCall& call) {
  if (const auto position = PositionArgument(call)) Common::stream(call).seekGet(*position);
}

ScriptValue GetPutPos(HostCall& call) {
  return Integer(Common::stream(call).putPosition());
}

void SetPutPos(HostCall& call) {
  if (const auto position = PositionArgument(call)) Common::stream(call).seekPut(*position);
}

ScriptValue GetLength(HostCall& call) {
  return Integer(Content(call).size());
}

ScriptValue GetCrc(HostCall& call) {
  return Integer(crc32(0, Content(call).data(), Content(call).size()));
}

// After the members that both kinds of stream have.
constexpr std::array kStringMembers = {
    Method("saveToFile", SaveToFile),
    StaticMethod("readFromFile", ReadFromFile),
    Method("compress", CompressContent),
    Method("uncompress", UncompressContent),
    Method("toString", ToString),
    Property("getPos", GetGetPos, SetGetPos),
    Property("putPos", GetPutPos, SetPutPos),
    Property("eof", Common::Eof),
    Property("length", GetLength),
    Property("crc", GetCrc),
};

constexpr auto kMembers =
    JoinMembers(Common::Members(Put, Unget, Flush, Common::Close), kStringMembers);

constexpr ClassDefinition kClass = {"StringStream", kMembers, Construct, Construct};

constexpr GlobalConstant kConstants[] = {
    {"$STREAM_IN", MemoryStream::kReadable},
    {"$STREAM_OUT", MemoryStream::kWritable},
    {"$STREAM_EOF", kEndOfStream},
};

}  // namespace

void RegisterStringStreamScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
  DefineConstants(ctx, kConstants);
}

ScriptValue NewStringStreamFromBytes(EngineContext& ctx, ByteSpan bytes) {
  return NewInstance<Instance>(ctx, kClass, MemoryStream(Bytes(bytes.begin(), bytes.end())));
}

MemoryStream* StringStreamOfValue(const ScriptValue& value) {
  Instance* const instance = InstanceOf<Instance>(value);
  return instance ? &instance->stream : nullptr;
}

std::optional<ByteSpan> PeekStringStream(EngineContext& ctx, const ScriptValue& value) {
  if (!value.isHostObject() || value.host->host_class != &ClassOf(ctx, kClass)) return std::nullopt;
  const MemoryStream* const stream = StringStreamOfValue(value);
  return stream ? stream->content() : ByteSpan();
}

}  // namespace tolvex
