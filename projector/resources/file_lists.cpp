#include "projector/resources/file_lists.h"

#include "base/path_text.h"
#include "base/settings_stream.h"

namespace tolvex {

ListedMovies ParseMovieList(ByteSpan data, const std::string& temp_folder,
                            const std::string& exe_folder) {
  ByteReader stream(data);
  ListedMovies list{.flags = stream.u32()};
  const bool embedded = list.flags & kMoviesExtracted;
  for (uint32_t left = stream.u32(); left > 0; --left) {
    const uint32_t kind = stream.u32();
    const std::string name = ReadStreamString(stream);
    const ByteSpan bytes = embedded ? stream.bytes(stream.u32()) : ByteSpan();
    if (!stream.ok()) break;

    if (embedded) {
      const std::string folder = temp_folder + (kind == kMovieKindPlugIn ? kPlugInFolder : "");
      if (const auto path = JoinInside(folder, name)) list.entries.push_back({*path, kind, bytes});
    } else if (kind == kMovieKindMovie) {
      // Such a movie is only ever read, so it may lie anywhere.
      list.entries.push_back({exe_folder + name, kind});
    }
  }
  return list;
}

std::vector<ListedMask> ParseMaskList(ByteSpan data, const std::string& temp_folder) {
  ByteReader stream(data);
  std::vector<ListedMask> masks;
  for (uint32_t left = stream.u32(); left > 0; --left) {
    const std::string name = ReadStreamStringAlloc(stream).value_or("");
    const ByteSpan bytes = stream.bytes(stream.u32());
    if (!stream.ok()) break;
    if (const auto path = JoinInside(temp_folder, name + kMaskExtension)) {
      masks.push_back({name, *path, bytes});
    }
  }
  return masks;
}

ByteSpan MaskRegionData(ByteSpan mask_file) {
  constexpr uint64_t kHeaderSize = 32;
  constexpr uint64_t kCountOffset = 8;
  constexpr uint64_t kRectangleSize = 16;
  ByteReader file(mask_file);
  const ByteSpan block = file.bytesUpTo(file.u32());
  ByteReader header(block);
  header.seek(kCountOffset);
  return ByteReader(block).bytes(kHeaderSize + kRectangleSize * header.u32());
}

}  // namespace tolvex
