#include "objects/app/transfer/clipboard.h"

#include <tuple>

#include "engine/runtime/host_members.h"
#include "framework/global_memory.h"
#include "imaging/canvas.h"
#include "imaging/capture.h"
#include "imaging/image_class.h"
#include "objects/host/class_host.h"

namespace tolvex {
namespace {

// Keeps the clipboard open for the window, the main one. False while another program holds it.
class [[nodiscard]] OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner)) {}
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
bool ReplaceClipboard(HWND owner, UINT format, UniqueGlobal block) {
  if (!block) return false;
  const OpenedClipboard clipboard(owner);
  if (!clipboard || !EmptyClipboard() || !SetClipboardData(format, block.get())) return false;
  std::ignore = block.release();  // the system owns it now
  return true;
}

bool CopyTextToClipboard(HWND owner, const std::string& text) {
  return ReplaceClipboard(owner, CF_TEXT,
                          NewGlobalBlock({AsBytes({text.c_str(), text.size() + 1})}));
}

// At 24 bits there is no colour table between the header and the rows.
UniqueGlobal BitmapToGlobalDib(HBITMAP bitmap) {
  const std::optional<ImageData> image = BitmapToPackedDib(bitmap);
  if (!image) return nullptr;
  const ByteSpan header(reinterpret_cast<const uint8_t*>(&image->info.header),
                        sizeof(BitmapHeader));
  return NewGlobalBlock({header, image->bits});
}

bool CopyBitmapToClipboard(HWND owner, const UniqueBitmap& bitmap) {
  return ReplaceClipboard(owner, CF_DIB, BitmapToGlobalDib(bitmap.get()));
}

std::optional<ImageData> ReadClipboardDib(ScriptClassHost& host) {
  const OpenedClipboard clipboard(host.MainWindow());
  return clipboard ? GlobalDibToImageData(host, GetClipboardData(CF_DIB)) : std::nullopt;
}

ScriptValue CopyScreen(HostCall& call) {
  const UniqueBitmap bitmap = CaptureScreenRect(AreaArgument(call, WholeScreenRect()));
  return Boolean(CopyBitmapToClipboard(HostOf(call.ctx).MainWindow(), bitmap));
}

ScriptValue CopyMovie(HostCall& call) {
  ScriptClassHost& host = HostOf(call.ctx);
  const UniqueBitmap bitmap = CaptureMovieRect(host, AreaArgument(call, WholeMovieRect(host)));
  return Boolean(CopyBitmapToClipboard(host.MainWindow(), bitmap));
}

ScriptValue CopyText(HostCall& call) {
  const std::optional<std::string> text = call.ansi(0);
  return Boolean(text && CopyTextToClipboard(HostOf(call.ctx).MainWindow(), *text));
}

ScriptValue PasteText(HostCall& call) {
  const OpenedClipboard clipboard(HostOf(call.ctx).MainWindow());
  if (!clipboard) return Null();
  return call.string(TextInGlobalBlock(GetClipboardData(CF_TEXT)).value_or(""));
}

ScriptValue PasteBitmap(HostCall& call) {
  return NewImageValue(call.ctx, ReadClipboardDib(HostOf(call.ctx)));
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
