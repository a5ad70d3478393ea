// The movies that the projector was built with, and the window masks that go with them.
#pragma once

#include <string>
#include <vector>

#include "projector/resources/file_lists.h"

namespace tolvex {

struct MovieListEntry {
  std::string path;
  uint32_t kind = 0;  // kMovieKind...
};

struct MovieList {
  std::vector<MovieListEntry> entries;
  std::string icon_path;  // tried first for the window's icon
  uint32_t flags = 0;     // kMovies...

  // The paths of the entries that are movies, in order.
  std::vector<std::string> moviePaths() const;
};

// Both write the files that their resource carries into `folder`, the run's temporary one, and
// throw CQivBaseException when there is no such resource.
MovieList LoadMovieList(const char* name, const char* type, const std::string& folder);
std::vector<std::string> LoadMaskList(const char* name, const char* type,
                                      const std::string& folder);

}  // namespace tolvex
