// Prints what the header reader makes of each file named, one line for each.
#include <cstdio>

#include "objects/host/swf_header.h"

int main(int argc, char** argv) {
  tolvex::SwfHeaderReader reader;
  for (int i = 1; i < argc; ++i) {
    reader.Open(argv[i]);
    if (const auto header = reader.ReadHeader()) {
      std::printf(R"({"frame": [%d, %d, %d, %d], "rate": %d, "frames": %d, "background": %d, )"
                  R"("version": %d, "length": %d})"
                  "\n",
                  header->x_min, header->y_min, header->x_max, header->y_max, header->rate,
                  header->frame_count, header->background, header->version,
                  header->declared_length);
    } else {
      std::puts("null");
    }
  }
}
