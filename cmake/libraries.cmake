# The libraries that we call: ZLIB::ZLIB, JPEG::JPEG, PNG::PNG, TIFF::TIFF and boost_regex.
# A native build takes Debian's packages; for Windows, tools/setup has built them into the cache.
if(WIN32)
  set(ZLIB_USE_STATIC_LIBS ON)
  include_directories(SYSTEM ${TOLVEX_CACHE}/win32/include)
endif()

find_package(ZLIB REQUIRED)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(TIFF REQUIRED)
target_link_libraries(TIFF::TIFF INTERFACE JPEG::JPEG ZLIB::ZLIB)

add_library(boost_regex STATIC ${TOLVEX_CACHE}/src/boost/wide_posix_api.cpp)
target_compile_options(boost_regex PRIVATE -w)
