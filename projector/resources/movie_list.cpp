#include "projector/resources/movie_list.h"

#include <windows.h>

#include "framework/exception.h"
#include "framework/paths.h"
#include "projector/resources/resource_loader.h"

namespace tolvex {
namespace {

void ExtractMovie(const ListedMovie& movie, const std::string& folder) {
  if (movie.kind == kMovieKindPlugIn) {
    CreateDirectoryA((folder + kPlugInFolder).c_str(), nullptr);
  }
  WriteFileOrThrow(movie.path, movie.bytes);
}

}  // namespace

std::vector<std::string> MovieList::moviePaths() const {
  std::vector<std::string> paths;
  for (const MovieListEntry& entry : entries) {
    if (entry.kind == kMovieKindMovie) paths.push_back(entry.path);
  }
  return paths;
}

MovieList LoadMovieList(const char* name, const char* type, const std::string& folder) {
  const Bytes data = LoadPackedResourceReporting(name, type).value_or(Bytes());
  MovieList list;
  try {
    const ListedMovies listed = ParseMovieList(data, folder, GetExeFolder());
    list.flags = listed.flags;
    for (const ListedMovie& movie : listed.entries) {
      if (list.flags & kMoviesExtracted) ExtractMovie(movie, folder);
      list.entries.push_back({movie.path, movie.kind});
    }
  } catch (const CException& error) {
    ReportException(error);
  }
  return list;
}

std::vector<std::string> LoadMaskList(const char* name, const char* type,
                                      const std::string& folder) {
  const Bytes data = LoadPackedResourceReporting(name, type).value_or(Bytes());
  std::vector<std::string> names;
  for (const ListedMask& mask : ParseMaskList(data, folder)) {
    names.push_back(mask.name);
    if (!mask.bytes.empty()) WriteFileOrThrow(mask.path, mask.bytes);
  }
  return names;
}

}  // namespace tolvex
