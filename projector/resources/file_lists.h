// The two resources that list files: the movies and the window masks.
//
// An entry that the data cuts off ends its list, whatever count was claimed. An entry whose name
// would lead out of the folder that it is to be written to is left out. The entries' bytes point
// into the data that was parsed.
#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

namespace tolvex {

inline constexpr uint32_t kMovieKindMovie = 1;
inline constexpr uint32_t kMovieKindPlugIn = 2;

inline constexpr uint32_t kMoviesRandomStart = 0x1;
inline constexpr uint32_t kMoviesExtracted = 0x2;  // inside the list, not beside the program

inline constexpr char kPlugInFolder[] = "Plug_Ins\\";
inline constexpr char kMaskExtension[] = ".msk";

struct ListedMovie {
  std::string path;
  uint32_t kind = 0;
  ByteSpan bytes;  // only with kMoviesExtracted
};

struct ListedMovies {
  uint32_t flags = 0;
  std::vector<ListedMovie> entries;
};

struct ListedMask {
  std::string name;
  std::string path;
  ByteSpan bytes;
};

ListedMovies ParseMovieList(ByteSpan data, const std::string& temp_folder,
                            const std::string& exe_folder);

std::vector<ListedMask> ParseMaskList(ByteSpan data, const std::string& temp_folder);

// The RGNDATA block in a mask file; nothing when the rectangles that it counts are not all there.
ByteSpan MaskRegionData(ByteSpan mask_file);

}  // namespace tolvex
