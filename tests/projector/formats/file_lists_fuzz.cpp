#include "projector/resources/file_lists.h"
#include "tests/projector/formats/stays_inside.h"

using namespace tolvex;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ListedMovies movies = ParseMovieList({data, size}, kFuzzFolder, "E\\");
  if (movies.flags & kMoviesExtracted) {
    for (const ListedMovie& movie : movies.entries) RequireInsideFolder(movie.path);
  }
  for (const ListedMask& mask : ParseMaskList({data, size}, kFuzzFolder)) {
    RequireInsideFolder(mask.path);
    MaskRegionData(mask.bytes);
  }
  return 0;
}
