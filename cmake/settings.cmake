# What a distributor may choose when building. Code reads these from "build_settings.h".
set(TOLVEX_DIGEST_KEY "5c3e91a07b2d48f6e19c03b7a85d62f4c07e1a9b3d58f260" CACHE STRING
    "DigestKey: 24 bytes in hexadecimal. Blowfish ciphertexts made under another key do not decrypt")
set(TOLVEX_CONNECTIVITY_TEST_HOST "example.com" CACHE STRING
    "ConnectivityTestHost: the host that Inet.isInetConnected pings when it is given none")
set(TOLVEX_TWAIN_MANUFACTURER "Tolvex" CACHE STRING
    "The manufacturer that the projector names to a scanner: at most 32 characters")

string(LENGTH "${TOLVEX_DIGEST_KEY}" length)
if(NOT length EQUAL 48 OR NOT TOLVEX_DIGEST_KEY MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "TOLVEX_DIGEST_KEY must be 48 hexadecimal digits")
endif()
string(LENGTH "${TOLVEX_TWAIN_MANUFACTURER}" length)
if(length GREATER 32)
  message(FATAL_ERROR "TOLVEX_TWAIN_MANUFACTURER must have at most 32 characters")
endif()

string(REGEX REPLACE "(..)" "0x\\1, " TOLVEX_DIGEST_KEY_BYTES "${TOLVEX_DIGEST_KEY}")
configure_file(cmake/build_settings.h.in generated/build_settings.h @ONLY)
include_directories(${PROJECT_BINARY_DIR}/generated)
