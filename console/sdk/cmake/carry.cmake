# corvane_carry(<target> SYMBOL <name> FILE <path> [DATA] [DEPENDS <target>...])
#
# Puts the file into the target's read-only data under the symbol <name>, at a
# 128-byte aligned place. Without DATA the file is followed by zero bytes up to the
# next multiple of four, a 32-bit zero word and its length as a 32-bit
# little-endian word labelled <name>_size (declare both with CARRIED_FILE(<name>)
# from sdk/carried.h). With DATA only the bytes are placed (CARRIED_DATA(<name>)).
# DEPENDS names the targets that make the file.
function(corvane_carry target)
  cmake_parse_arguments(ARG "DATA" "SYMBOL;FILE" "DEPENDS" ${ARGN})
  if(NOT ARG_SYMBOL OR NOT ARG_FILE)
    message(FATAL_ERROR "corvane_carry needs SYMBOL and FILE")
  endif()
  set(name ${ARG_SYMBOL})
  set(body ".section .rodata.carried.${name},\"a\"\n  .balign 128\n  .globl ${name}\n  .type ${name}, @object\n${name}:\n  .incbin \"${ARG_FILE}\"\n")
  if(NOT ARG_DATA)
    string(APPEND body ".L${name}_end:\n  .balign 4, 0\n  .long 0\n  .globl ${name}_size\n  .type ${name}_size, @object\n${name}_size:\n  .long .L${name}_end - ${name}\n")
  endif()
  string(APPEND body "  .previous\n")
  set(source ${CMAKE_CURRENT_BINARY_DIR}/carried/${target}_${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Generated: carries ${ARG_FILE}\nasm(R\"carried(\n${body})carried\");\n")
  target_sources(${target} PRIVATE ${source})
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${ARG_FILE})
  if(ARG_DEPENDS)
    add_dependencies(${target} ${ARG_DEPENDS})
  endif()
endfunction()
