#include "projector/resources/movie_file.h"

#include "base/ascii.h"
#include "base/scope.h"
#include "framework/application.h"
#include "framework/exception.h"
#include "framework/paths.h"
#include "projector/resources/appended_data.h"
#include "projector/resources/mapped_file.h"

namespace tolvex {
namespace {

// The control also takes a web address, or no movie at all. Neither is a file that failed to open.
bool NamesAFile(const std::string& path) {
  return !path.empty() && path.find("://") == std::string::npos;
}

std::optional<SwfHeader> ReadSwfHeader(const std::string& path) {
  SwfHeaderReader reader;
  reader.Open(path);
  return reader.ReadHeader();
}

std::optional<SwfHeader> ReadAppendedHeader(const std::string& path, const std::string& folder) {
  const MappedFile file(path);
  const auto movie = FindAppendedMovie(file.bytes());
  if (!movie) return std::nullopt;

  std::string copy = folder + PathBaseName(path) + ".swf";
  // One of our own movies may have that very name.
  if (FileExists(copy)) copy = folder + NewGuidFolderName() + ".swf";
  const ScopeExit discard([&] { DeleteFileA(copy.c_str()); });
  WriteFileOrThrow(copy, *movie);
  return ReadSwfHeader(copy);
}

}  // namespace

bool IsProjectorExe(const std::string& path) try {
  const MappedFile file(path);
  const auto movie = FindAppendedMovie(file.bytes());
  return movie && MovieLengthAgrees(*movie);
} catch (const CException&) {
  return false;
}

bool IsMovieFile(const std::string& path) {
  return EndsWithIgnoringCase(path, ".swf") ||
         (EndsWithIgnoringCase(path, ".exe") && IsProjectorExe(path));
}

SwfHeader GetMovieHeader(const std::string& path, const std::string& temp_folder) try {
  if (const auto header = ReadSwfHeader(path)) return *header;
  if (!NamesAFile(path)) return {};
  return ReadAppendedHeader(path, temp_folder).value_or(SwfHeader());
} catch (const CException& error) {
  ShowMessageBox(error.GetErrorMessage(), MB_OK);
  return {};
}

PixelSize GetMovieFrameSize(const std::string& path, const std::string& temp_folder) {
  const SwfHeader header = GetMovieHeader(path, temp_folder);
  return {header.width(), header.height()};
}

}  // namespace tolvex
