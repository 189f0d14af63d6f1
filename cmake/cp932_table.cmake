# Code page 932's mapping, written as a C++ source into the build tree by tools/cp932gen at build
# time (Python's codec, with the choices of Windows and iconv where it has a choice): the platform
# converts with it on every target, whatever the C library knows.
#
# add_cp932_table(TARGET): compiles the table into TARGET.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CP932_GENERATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/cp932gen/cp932gen.py)

function(add_cp932_table target)
  set(table ${CMAKE_BINARY_DIR}/generated/cp932_table.cpp)
  add_custom_command(OUTPUT ${table}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${Python3_EXECUTABLE} ${CP932_GENERATOR} ${table}
    DEPENDS ${CP932_GENERATOR}
    COMMENT "Writing code page 932's table"
    VERBATIM)
  target_sources(${target} PRIVATE ${table})
endfunction()
