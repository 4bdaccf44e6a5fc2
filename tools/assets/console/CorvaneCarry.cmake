# corvane_carry_file(<target> <symbol> <file> [CARRIED])
#
# Puts <file> into <target>'s read-only data at a 128-byte-aligned place named <symbol>
# (declare it as `extern "C" const unsigned char <symbol>[]`). With CARRIED the file is laid out
# as a carried file (padding, zero word, length word) and <symbol>Length names its length word
# (`extern "C" const std::uint32_t <symbol>Length`). <file> may be the output of a custom command
# of the calling folder.
function(corvane_carry_file target symbol file)
  cmake_parse_arguments(PARSE_ARGV 3 arg "CARRIED" "" "")
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/carried)
  file(MAKE_DIRECTORY ${dir})
  set(embedded ${file})
  set(length_word "")
  if(arg_CARRIED)
    set(embedded ${dir}/${symbol}.carried)
    add_custom_command(OUTPUT ${embedded}
      COMMAND corvane_carry_tool ${file} ${embedded}
      DEPENDS corvane_carry_tool ${file}
      COMMENT "Laying out ${symbol} as a carried file")
    set(length_word "\".global ${symbol}Length\\n\"\n    \".type ${symbol}Length, @object\\n\"\n    \".set ${symbol}Length, . - 4\\n\"\n    ")
  endif()
  set(source ${dir}/${symbol}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT
"// Generated: carries ${file} as ${symbol}.
__asm__(\".pushsection .rodata\\n\"
    \".balign 128\\n\"
    \".global ${symbol}\\n\"
    \".type ${symbol}, @object\\n\"
    \"${symbol}:\\n\"
    \".incbin \\\"${embedded}\\\"\\n\"
    \".size ${symbol}, . - ${symbol}\\n\"
    ${length_word}\".popsection\\n\");
")
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS ${embedded})
  # A target that builds the embedded file before the object that includes it.
  add_custom_target(${target}_${symbol}_file DEPENDS ${embedded})
  add_dependencies(${target} ${target}_${symbol}_file)
  target_sources(${target} PRIVATE ${source})
endfunction()
