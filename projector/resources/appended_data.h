// What a builder may append to an executable: an archive of further files, or one movie.
//
// The archive ends with its own length and a flag that is not zero. It is a tree:
//
//   archive:  "KXE\0", u32 format (not 0), string "Application", u32 size, entries
//   entry:    u32 is-folder, string name, u32 size, a folder's entries or a file's content
//   content:  zlib stream, u32 CRC-32 of the file
//
// Every span here points into the executable's bytes.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/byte_reader.h"

namespace tolvex {

struct ArchiveEntry {
  bool is_folder = false;
  std::string name;
  ByteSpan content;
};

// The entries of the archive's root, or nothing when there is no archive where the file says.
std::optional<ByteSpan> FindArchiveRoot(ByteSpan file);

// The next of a folder's entries; nothing at their end, and from the first one that does not fit.
std::optional<ArchiveEntry> NextArchiveEntry(ByteReader& entries);

// The entry of that name, in any case, among a folder's entries.
std::optional<ArchiveEntry> FindNamedChunk(ByteSpan entries, std::string_view name);

// Where extracted entries go.
class ExtractionTarget {
 public:
  virtual void createFolder(const std::string& path) = 0;
  // False when the content turned out to be damaged.
  virtual bool extractFile(const std::string& path, ByteSpan content) = 0;

 protected:
  ~ExtractionTarget() = default;
};

// Extracts the file or the whole folder that `relative_path` names to its place below `folder`, and
// gives its path there, or an empty text. Entries whose names would lead elsewhere are passed over.
std::string ExtractFromArchive(ByteSpan root, std::string_view relative_path, std::string folder,
                               ExtractionTarget& target);

struct InflatedFile {
  int zlib_error = 0;
  bool intact = false;  // the CRC agrees
};

InflatedFile InflateArchiveFile(ByteSpan content, const std::function<void(ByteSpan)>& write);

// The movie at the end of another projector's executable, which eight more bytes follow.
std::optional<ByteSpan> FindAppendedMovie(ByteSpan file);

// Whether an uncompressed movie is as long as its header says. A compressed one always passes.
bool MovieLengthAgrees(ByteSpan movie);

}  // namespace tolvex
