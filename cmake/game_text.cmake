# The game's texts are written as they stand in UTF-8 sources and are code page 932 at run time,
# the encoding every text, name and file of the game uses. GCC converts the literals itself
# (-fexec-charset); other compilers (clang, em++) know no execution character set but UTF-8, so
# they compile copies of the sources in which every literal already holds its code page 932
# bytes (tools/cp932_literals.py), each copy made again when its source changes. Headers are
# compiled as they are, so their literals stay ASCII (check_header_text).
#
# game_text(TARGET): TARGET's literals are code page 932. With a copying compiler the sources
# are swapped for their copies when the calling directory's CMakeLists.txt is done, so sources
# added to TARGET after the call are copied too.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
get_filename_component(GAME_TEXT_ROOT ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(GAME_TEXT_REWRITER ${GAME_TEXT_ROOT}/tools/cp932_literals.py)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(GAME_TEXT_COPIES OFF)
else()
  set(GAME_TEXT_COPIES ON)
endif()

function(game_text target)
  if(GAME_TEXT_COPIES)
    # A deferred call's arguments are read when it runs: the target's name is written in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL game_text_copy_sources [[${target}]])")
  else()
    target_compile_options(${target} PRIVATE -fexec-charset=CP932)
  endif()
endfunction()

function(game_text_copy_sources target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(compiled "")
  foreach(source IN LISTS sources)
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
    file(RELATIVE_PATH relative ${GAME_TEXT_ROOT} ${path})
    # Generated sources (code page 932's table) and anything outside the tree stay as they are.
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR ${path} generated)
    if(NOT path MATCHES "\\.cpp$" OR relative MATCHES "^\\.\\./" OR generated)
      list(APPEND compiled ${source})
      continue()
    endif()
    set(copy ${CMAKE_BINARY_DIR}/cp932/${target}/${relative})
    get_filename_component(dir ${path} DIRECTORY)
    add_custom_command(OUTPUT ${copy}
      COMMAND ${Python3_EXECUTABLE} ${GAME_TEXT_REWRITER} ${path} ${copy}
      DEPENDS ${path} ${GAME_TEXT_REWRITER}
      COMMENT "Code page 932 literals of ${relative}"
      VERBATIM)
    # Quoted includes are looked up beside the original, as they would be when compiling it.
    set_source_files_properties(${copy} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS "-iquote;${dir}")
    list(APPEND compiled ${copy})
  endforeach()
  set_property(TARGET ${target} PROPERTY SOURCES ${compiled})
endfunction()

# Fails the build when a header of these directories holds a non-ASCII literal, which the copies
# would not convert. Run before every build of the game, whatever the compiler, so that a header
# that would break only the other compilers' build is seen at once.
function(add_header_text_check)
  set(headers "")
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h)
    list(APPEND headers ${found})
  endforeach()
  set(stamp ${CMAKE_BINARY_DIR}/header_text.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${Python3_EXECUTABLE} ${GAME_TEXT_REWRITER} --check ${headers}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${headers} ${GAME_TEXT_REWRITER}
    COMMENT "Checking that headers hold no non-ASCII literals"
    VERBATIM)
  add_custom_target(check_header_text DEPENDS ${stamp})
endfunction()
