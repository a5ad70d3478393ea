# delay_load(TARGET LIBRARY [OTHER...]) makes the target load a system DLL when it first calls into
# it.
#
# MinGW ships no import libraries of that kind, so one is made from the names in the ordinary one,
# and put where the linker looks first. The OTHER libraries of the link export some of the same
# names, which the linker would take from them and import when the program loads: those are left
# out.
function(delay_load target library)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/delay_load)
  function_names(${library} functions)
  foreach(other ${ARGN})
    function_names(${other} taken)
    list(REMOVE_ITEM functions ${taken})
  endforeach()
  list(JOIN functions "\n" exports)
  file(GENERATE OUTPUT ${folder}/${library}.def
       CONTENT "LIBRARY ${library}.dll\nEXPORTS\n${exports}\n")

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
  list(TRANSFORM functions PREPEND "-u _")
  list(JOIN functions "\n" requests)
  file(GENERATE OUTPUT ${folder}/${library}.options CONTENT "${requests}\n")
  target_link_options(${target} PRIVATE "LINKER:@${folder}/${library}.options")
endfunction()

# The decorated names of the functions in a system library's import library, such as "Sleep@4".
function(function_names library result)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${library}.a
                  OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_NM} ${file} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL " T _[^\n]+" names "${symbols}")
  list(TRANSFORM names REPLACE "^ T _" "")
  set(${result} ${names} PARENT_SCOPE)
endfunction()
