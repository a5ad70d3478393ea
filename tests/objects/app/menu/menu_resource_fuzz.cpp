#include "objects/app/menu/menu_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tolvex::ParseMenuResource({data, size});
  return 0;
}
