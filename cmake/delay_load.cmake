# delay_load(TARGET LIBRARY) makes the target load a system DLL when it first calls into it.
#
# MinGW ships no import libraries of that kind, so one is made from the names in the ordinary one,
# and put where the linker looks first.
function(delay_load target library)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay_load)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${library}.a
                  OUTPUT_VARIABLE ordinary OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_NM} ${ordinary} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " T _[^\n]+\n" functions "${symbols}")
  string(REGEX REPLACE ";? T _" "" functions "${functions}")
  file(GENERATE OUTPUT ${folder}/${library}.def CONTENT "LIBRARY ${library}.dll\nEXPORTS\n${functions}")

  add_custom_command(
    OUTPUT ${folder}/lib${library}.a
    COMMAND ${CMAKE_DLLTOOL} --kill-at --input-def ${library}.def --output-delaylib lib${library}.a
    DEPENDS ${folder}/${library}.def
    WORKING_DIRECTORY ${folder})
  add_custom_target(delay_load_${library} DEPENDS ${folder}/lib${library}.a)
  add_dependencies(${target} delay_load_${library})
  target_link_directories(${target} PRIVATE ${folder})

  # The linker drops the loading stub of a function that is only called through the import table
  # (binutils bug 14339), unless it is asked for by name.
  string(REGEX REPLACE "([^\n]+)" "-u _\\1" requests "${functions}")
  file(GENERATE OUTPUT ${folder}/${library}.options CONTENT "${requests}")
  target_link_options(${target} PRIVATE "LINKER:@${folder}/${library}.options")
endfunction()
