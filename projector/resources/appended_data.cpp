#include "projector/resources/appended_data.h"

#include <zlib.h>

#include "base/ascii.h"
#include "base/inflate.h"
#include "base/path_text.h"
#include "base/settings_stream.h"

namespace tolvex {
namespace {

constexpr std::string_view kArchiveMagic("KXE\0", 4);
constexpr size_t kWordSize = sizeof(uint32_t);
constexpr size_t kTrailerSize = 2 * kWordSize;

// Each level makes the path longer, so Windows' limit on paths also limits the recursion.
constexpr size_t kMaxFolderPath = 259;

// The word that starts `distance` bytes before the end, or 0 when the bytes are too few.
uint32_t WordFromEnd(ByteSpan bytes, size_t distance) {
  return bytes.size() < distance ? 0 : ByteReader(bytes.last(distance)).u32();
}

// The `size` bytes before the file's last two words; none when the file is too short for them.
ByteSpan BeforeTrailer(ByteSpan file, uint32_t size) {
  if (file.size() < uint64_t{size} + kTrailerSize) return {};
  return file.last(size + kTrailerSize).first(size);
}

void ExtractArchiveFolder(ByteSpan content, const std::string& folder, ExtractionTarget& target) {
  if (folder.size() > kMaxFolderPath) return;
  target.createFolder(folder);
  ByteReader entries(content);
  while (const auto entry = NextArchiveEntry(entries)) {
    const auto path = JoinInside(folder, entry->name);
    if (!path) continue;
    if (entry->is_folder) {
      ExtractArchiveFolder(entry->content, *path + '\\', target);
    } else {
      target.extractFile(*path, entry->content);
    }
  }
}

}  // namespace

std::optional<ByteSpan> FindArchiveRoot(ByteSpan file) {
  if (WordFromEnd(file, kWordSize) == 0) return std::nullopt;
  ByteReader archive(BeforeTrailer(file, WordFromEnd(file, kTrailerSize)));
  if (AsText(archive.bytes(kArchiveMagic.size())) != kArchiveMagic || archive.u32() == 0 ||
      !EqualsIgnoringCase(ReadStreamString(archive), "Application")) {
    return std::nullopt;
  }
  return archive.bytesUpTo(archive.u32());
}

std::optional<ArchiveEntry> NextArchiveEntry(ByteReader& entries) {
  ArchiveEntry entry{.is_folder = entries.u32() != 0,
                     .name = ReadStreamString(entries),
                     .content = entries.bytes(entries.u32())};
  if (!entries.ok()) return std::nullopt;
  return entry;
}

std::optional<ArchiveEntry> FindNamedChunk(ByteSpan entries, std::string_view name) {
  ByteReader reader(entries);
  while (auto entry = NextArchiveEntry(reader)) {
    if (EqualsIgnoringCase(entry->name, name)) return entry;
  }
  return std::nullopt;
}

std::string ExtractFromArchive(ByteSpan root, std::string_view relative_path, std::string folder,
                               ExtractionTarget& target) {
  ByteSpan scope = root;
  for (const std::string& name : SplitPath(relative_path)) {
    target.createFolder(folder);
    const auto entry = FindNamedChunk(scope, name);
    const auto path = JoinInside(folder, name);
    if (!entry || !path) return "";
    if (!entry->is_folder) return target.extractFile(*path, entry->content) ? *path : "";
    folder = *path + '\\';
    scope = entry->content;
  }
  ExtractArchiveFolder(scope, folder, target);
  return folder;
}

InflatedFile InflateArchiveFile(ByteSpan content, const std::function<void(ByteSpan)>& write) {
  if (content.size() < kWordSize) return {};
  uLong crc = 0;
  const int result =
      InflateInPieces(content.first(content.size() - kWordSize), [&](ByteSpan piece) {
        crc = crc32(crc, piece.data(), piece.size());
        write(piece);
        return true;
      });
  if (result != Z_OK && result != Z_STREAM_END) return {.zlib_error = result};
  return {.intact = crc == WordFromEnd(content, kWordSize)};
}

std::optional<ByteSpan> FindAppendedMovie(ByteSpan file) {
  const ByteSpan movie = BeforeTrailer(file, WordFromEnd(file, kWordSize));
  if (!AsText(movie).starts_with("FWS") && !AsText(movie).starts_with("CWS")) return std::nullopt;
  return movie;
}

bool MovieLengthAgrees(ByteSpan movie) {
  ByteReader header(movie);
  const bool compressed = header.u8() == 'C';
  header.skip(3);  // the rest of the signature, and the version
  return compressed || header.u32() == movie.size();
}

}  // namespace tolvex
