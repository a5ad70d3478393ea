# The kinds of test suite. Each is one CTest test named "<build>/<name>", with a time limit, and on
# Windows with a sandbox of its own, so that any two can run side by side.
enable_testing()
cmake_path(GET PROJECT_BINARY_DIR FILENAME TOLVEX_BUILD_NAME)

# The Windows that the projector is made for, besides XP, which the sandboxes pose as by default.
set(TOLVEX_OLDER_WINDOWS win95 win98 winme nt40 win2k)

# add_suite(NAME [TIMEOUT seconds] [WINDOWS version] [OWN_MOUNTS] COMMAND command...) runs any
# command as a suite, on Windows with Wine posing as that version. OWN_MOUNTS gives it, and its
# sandbox, a mount namespace of their own, whose file systems are gone when it ends. That takes root.
function(add_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 suite OWN_MOUNTS "TIMEOUT;WINDOWS" COMMAND)
  if(NOT suite_TIMEOUT)
    set(suite_TIMEOUT 300)
  endif()
  if(WIN32 AND suite_WINDOWS)
    list(PREPEND suite_COMMAND --windows ${suite_WINDOWS})
  endif()
  if(WIN32)
    list(PREPEND suite_COMMAND ${PROJECT_SOURCE_DIR}/tools/sandbox)
  endif()
  if(suite_OWN_MOUNTS)
    list(PREPEND suite_COMMAND unshare --mount --propagation private)
  endif()
  # The limit is not left to CTest, which kills a suite without letting its sandbox clean up.
  add_test(NAME ${TOLVEX_BUILD_NAME}/${name}
           COMMAND timeout --verbose --kill-after=20 ${suite_TIMEOUT} ${suite_COMMAND})
  set_tests_properties(${TOLVEX_BUILD_NAME}/${name} PROPERTIES ENVIRONMENT
    "TOLVEX_BIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY};TOLVEX_CACHE=${TOLVEX_CACHE};PYTHONPATH=${PROJECT_SOURCE_DIR};PYTHONDONTWRITEBYTECODE=1")
endfunction()

# add_unit_suite(NAME SOURCES files... LINK libraries...) is a doctest program, bin/test_NAME.
function(add_unit_suite name)
  cmake_parse_arguments(PARSE_ARGV 1 suite "" "" "SOURCES;LINK")
  add_executable(test_${name} ${suite_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${suite_LINK} test_support)
  if(WIN32)
    set(runner ${PROJECT_SOURCE_DIR}/tools/wine)
  endif()
  add_suite(${name} COMMAND ${runner} $<TARGET_FILE:test_${name}>)
endfunction()

# add_python_suite(NAME FILE [TIMEOUT seconds] [OWN_MOUNTS]) is a unittest file. It finds the
# build's programs in $TOLVEX_BIN. Debian's own Python is the one that sees Debian's Python packages.
function(add_python_suite name file)
  add_suite(${name} ${ARGN} COMMAND /usr/bin/python3 ${CMAKE_CURRENT_SOURCE_DIR}/${file} --verbose)
endfunction()

# add_python_suite_on_every_windows(NAME FILE [TIMEOUT seconds]) is add_python_suite, and the same
# again as NAME.win95 and so on, for a suite whose code takes other paths on other versions.
function(add_python_suite_on_every_windows name file)
  add_python_suite(${name} ${file} ${ARGN})
  foreach(windows ${TOLVEX_OLDER_WINDOWS})
    add_python_suite(${name}.${windows} ${file} ${ARGN} WINDOWS ${windows})
  endforeach()
endfunction()

# add_projector_script_suite(NAME FOLDER [TIMEOUT seconds] [WINDOWS version] [SCRIPTS pattern])
# runs each .nvs file of the folder (or those that match the pattern) in a projector of its own,
# with the folder's other files beside it, and compares what it traces with its "// expect:"
# comments.
function(add_projector_script_suite name folder)
  cmake_parse_arguments(PARSE_ARGV 2 scripts "" SCRIPTS "")
  if(WIN32)
    add_suite(${name} ${scripts_UNPARSED_ARGUMENTS}
              COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/support/projector_scripts.py
                      ${CMAKE_CURRENT_SOURCE_DIR}/${folder} ${scripts_SCRIPTS})
  endif()
endfunction()

# add_fuzz_target(NAME SOURCES files... LINK libraries...) is a libFuzzer program for tools/fuzz.
# Other native builds make a suite of it that replays tests/corpus/NAME/.
function(add_fuzz_target name)
  if(WIN32)
    return()
  endif()
  cmake_parse_arguments(PARSE_ARGV 1 target "" "" "SOURCES;LINK")
  add_executable(fuzz_${name} ${target_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${target_LINK})
  if(TOLVEX_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_link_libraries(fuzz_${name} PRIVATE fuzz_replay)
    add_suite(corpus_${name}
              COMMAND $<TARGET_FILE:fuzz_${name}> ${PROJECT_SOURCE_DIR}/tests/corpus/${name})
  endif()
endfunction()
