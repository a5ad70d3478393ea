#include "objects/system/crypto/encryption.h"

#include "base/file.h"
#include "base/md5.h"
#include "engine/runtime/host_members.h"
#include "objects/system/crypto/text_cipher.h"

namespace tolvex {
namespace {

template <auto kCipher>
ScriptValue Crypt(HostCall& call) {
  const auto password = call.ansi(0), text = call.ansi(1);
  if (!password || !text) return Null();
  return call.string(kCipher(UpToNul(*password), UpToNul(*text)));
}

ScriptValue DigestText(HostCall& call) {
  const auto text = call.ansi(0);
  return text ? call.string(Md5ToHex(Md5OfBuffer(AsBytes(UpToNul(*text))))) : Null();
}

ScriptValue DigestFile(HostCall& call) {
  const auto path = call.ansi(0);
  const UniqueFile file = path ? OpenStdioFile(*path, "rb") : nullptr;
  const auto digest = file ? Md5OfFile(file.get()) : std::nullopt;
  return digest ? call.string(Md5ToHex(*digest)) : Null();
}

constexpr Member kMembers[] = {
    StaticMethod("blowfishEncode", Crypt<BlowfishEncodeText>),
    StaticMethod("blowfishDecode", Crypt<BlowfishDecodeText>),
    StaticMethod("md5", DigestText),
    StaticMethod("md5File", DigestFile),
    StaticMethod("desDecode", Crypt<TripleDesDecodeText>),
    StaticMethod("desEncode", Crypt<TripleDesEncodeText>),
};

constexpr ClassDefinition kClass = {
    .name = "Encryption",
    .members = kMembers,
    .construct = MakeDatalessInstance,
    .call = MakeDatalessInstance,
    .to_string = "[object Encrpytion]",  // scripts may compare with this spelling
    .accepts_properties = true,
};

}  // namespace

void RegisterEncryptionScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClass);
}

}  // namespace tolvex
