# corvane_console_program(<target> ENTRY <function> [CARRIES <symbol>...])
#
# Makes <target> (declared with add_executable) a program image for the simulated
# console: a shared object for the host that holds the program's own code and carried
# files and exports one symbol, corvaneProgramEntry, which runs <function>, the
# program's entry (int <function>()). An entry named main is renamed in the target's
# own sources. A note marks the file as a program for this console. Every console call
# resolves from corvane-console when the image is loaded; a call the console does not
# provide fails the link. CARRIES names the carried files (corvane_carry symbols) the
# image holds whether or not its code refers to them; one that is missing fails the link.
function(corvane_console_program target)
  cmake_parse_arguments(ARG "" "ENTRY" "CARRIES" ${ARGN})
  if(NOT ARG_ENTRY)
    message(FATAL_ERROR "corvane_console_program needs ENTRY")
  endif()
  if(ARG_ENTRY STREQUAL "main")
    target_compile_definitions(${target} PRIVATE main=corvaneProgramMain)
  endif()
  set(shim ${CMAKE_CURRENT_BINARY_DIR}/${target}_entry.cpp)
  file(CONFIGURE OUTPUT ${shim} CONTENT [[
// Generated: the entry of the program image and the note that marks it as a program
// for the simulated console (name "Corvane", type 1, no description).
int @ARG_ENTRY@();
extern "C" int corvaneProgramEntry() { return @ARG_ENTRY@(); }
asm(".section .note.corvane.program,\"a\",@note\n"
    "  .balign 4\n  .long 8\n  .long 0\n  .long 1\n  .asciz \"Corvane\"\n  .balign 4\n  .previous\n");
]] @ONLY)
  target_sources(${target} PRIVATE ${shim})
  target_compile_options(${target} PRIVATE -fPIC)
  set(exports ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program_image.map)
  target_link_options(${target} PRIVATE -shared -Wl,--no-undefined -Wl,--version-script=${exports})
  # A carried file nothing refers to stays in its library unless the link is told to need it.
  foreach(symbol IN LISTS ARG_CARRIES)
    target_link_options(${target} PRIVATE -Wl,--require-defined=${symbol})
  endforeach()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${exports})
  set_target_properties(${target} PROPERTIES SKIP_BUILD_RPATH ON)
  target_link_libraries(${target} PRIVATE corvane_console_runtime)
endfunction()
