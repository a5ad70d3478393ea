#include "engine/compiler/compiler.h"

#include <new>

#include "base/file.h"
#include "engine/compiler/generator.h"
#include "engine/compiler/image_writer.h"
#include "engine/compiler/optimizer.h"
#include "engine/compiler/parser.h"
#include "engine/runtime/context.h"

namespace tolvex {
namespace {

constexpr std::string_view kListingHeading = "; -*- asm -*-\r\n";

// The line that a failed open adds to the messages is at most this long: a longer name is cut.
constexpr size_t kMaxOpenFailureLine = 255;

std::string OpenFailureLine(const std::string& path) {
  constexpr std::string_view kPrefix = "can't open the script file: ";
  const size_t room = kMaxOpenFailureLine - kPrefix.size() - 1;
  return std::string(kPrefix) + path.substr(0, room) + "\n";
}

Bytes Translate(EngineStream& source, uint32_t flags, Diagnostics& diagnostics) {
  SyntaxTree tree;
  Parser(source, diagnostics, tree).parseProgram();
  Assembly assembly;
  Generator(tree, diagnostics, assembly).generateProgram();
  if (!(flags & kCompileUnoptimized)) Optimize(assembly);
  if (flags & kCompileDebugInfo) return WriteCompiledImage(assembly, source.name());
  return WriteCompiledImage(assembly, std::nullopt);
}

// They are never cut: a text that does not fit the engine's message is kept whole beside it.
void StoreMessages(EngineContext& ctx, const std::string& text) {
  const bool fits = text.size() < kMaxMessageLength;
  SetEngineMessage(ctx, fits ? text : "");
  ctx.long_message = fits ? "" : text;
}

std::optional<Bytes> CompileScript(EngineContext& ctx, EngineStream source, uint32_t flags,
                                   const char* listing_file, const char* output_file) {
  Diagnostics diagnostics(flags);
  try {
    Bytes image = Translate(source, flags, diagnostics);
    StoreMessages(ctx, diagnostics.text());
    if (listing_file) WriteWholeFile(listing_file, AsBytes(kListingHeading));
    if (output_file) WriteWholeFile(output_file, image);
    return image;
  } catch (const CompileAbort&) {
    StoreMessages(ctx, diagnostics.text());
  } catch (const std::bad_alloc& error) {
    RecordException(ctx, error);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Bytes> CompileScriptText(EngineContext& ctx, const std::string& text, uint32_t flags,
                                       const char* listing_file, const char* output_file) {
  return CompileScript(ctx, EngineStream::overText(text), flags, listing_file, output_file);
}

std::optional<Bytes> CompileScriptFile(EngineContext& ctx, const std::string& path, uint32_t flags,
                                       const char* listing_file, const char* output_file) {
  std::optional<EngineStream> source = EngineStream::openFile(path);
  if (!source) {
    SetEngineMessage(ctx, ctx.message + OpenFailureLine(path));
    return std::nullopt;
  }
  return CompileScript(ctx, std::move(*source), flags, listing_file, output_file);
}

}  // namespace tolvex
