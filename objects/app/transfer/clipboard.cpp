#include "objects/app/transfer/clipboard.h"

#include <tuple>

#include "engine/runtime/host_members.h"
#include "framework/global_memory.h"
#include "imaging/canvas.h"
#include "imaging/capture.h"
#include "imaging/image_class.h"
#include "projector/accessors.h"

namespace tolvex {
namespace {

// Keeps the clipboard open for the main window. False while another program holds it.
class [[nodiscard]] OpenedClipboard {
 public:
  OpenedClipboard() : open_(OpenClipboard(GetMainWindowHandle())) {}
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }

  explicit operator bool() const { return open_; }

 private:
  bool open_;
};

// The block is made first, so that a failure to make it leaves the clipboard as it was.
bool ReplaceClipboard(UINT format, UniqueGlobal block) {
  if (!block) return false;
  const OpenedClipboard clipboard;
  if (!clipboard || !EmptyClipboard() || !SetClipboardData(format, block.get())) return false;
  std::ignore = block.release();  // the system owns it now
  return true;
}

bool CopyTextToClipboard(const std::string& text) {
  return ReplaceClipboard(CF_TEXT, NewGlobalBlock({AsBytes({text.c_str(), text.size() + 1})}));
}

// At 24 bits there is no colour table between the header and the rows.
UniqueGlobal BitmapToGlobalDib(HBITMAP bitmap) {
  const std::optional<ImageData> image = BitmapToPackedDib(bitmap);
  if (!image) return nullptr;
  const ByteSpan header(reinterpret_cast<const uint8_t*>(&image->info.header),
                        sizeof(BitmapHeader));
  return NewGlobalBlock({header, image->bits});
}

bool CopyBitmapToClipboard(const UniqueBitmap& bitmap) {
  return ReplaceClipboard(CF_DIB, BitmapToGlobalDib(bitmap.get()));
}

std::optional<ImageData> ReadClipboardDib() {
  const OpenedClipboard clipboard;
  return clipboard ? GlobalDibToImageData(GetClipboardData(CF_DIB)) : std::nullopt;
}

ScriptValue CopyScreen(HostCall& call) {
  return Boolean(CopyBitmapToClipboard(CaptureScreenRect(AreaArgument(call, WholeScreenRect()))));
}

ScriptValue CopyMovie(HostCall& call) {
  return Boolean(CopyBitmapToClipboard(CaptureMovieRect(AreaArgument(call, WholeMovieRect()))));
}

ScriptValue CopyText(HostCall& call) {
  const std::optional<std::string> text = call.ansi(0);
  return Boolean(text && CopyTextToClipboard(*text));
}

ScriptValue PasteText(HostCall& call) {
  const OpenedClipboard clipboard;
  if (!clipboard) return Null();
  return call.string(TextInGlobalBlock(GetClipboardData(CF_TEXT)).value_or(""));
}

ScriptValue PasteBitmap(HostCall& call) {
  return NewImageValue(call.ctx, ReadClipboardDib());
}

constexpr Member kMembers[] = {
    StaticMethod("copyBitmap_Screen", CopyScreen),
    StaticMethod("copyBitmap_Movie", CopyMovie),
    StaticMethod("copyText", CopyText),
    StaticMethod("paste", PasteText),
    StaticMethod("pasteBitmap", PasteBitmap),
};

constexpr ClassDefinition kClipboard = {"_Clipboard_", kMembers, MakeDatalessInstance,
                                        MakeDatalessInstance, "[object Clipboard]"};

}  // namespace

void RegisterClipboardScriptClass(EngineContext& ctx) {
  DefineClass(ctx, kClipboard);
}

}  // namespace tolvex
