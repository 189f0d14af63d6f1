cmake_policy(SET CMP0007 NEW)
# The source tree's rules, checked before every build of the game:
#  - only src/platform includes SDL or pixman;
#  - layers point down only: platform < core < world < field < screens < game, so a file may
#    include its own layer and the layers below it (src/main.cpp counts as game);
#  - each layer's shared variables are declared in its one state header (core_state.h,
#    world_state.h, field_state.h, screen_state.h; the game layer has none), not scattered over
#    the others; constant tables may stand beside their code.
set(layers platform core world field screens game)
set(state_headers core/core_state.h world/world_state.h field/field_state.h screens/screen_state.h)

file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h)
set(problems "")
foreach(source ${sources})
  file(RELATIVE_PATH relative ${SOURCE_DIR}/src ${source})
  if(relative MATCHES "^([a-z]+)/")
    set(layer ${CMAKE_MATCH_1})
  else()
    set(layer game)
  endif()
  list(FIND layers ${layer} rank)
  if(rank LESS 0)
    list(APPEND problems "${relative}: lies in no layer (${layers})")
    continue()
  endif()

  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    if(line MATCHES "[<\"](SDL|pixman)" AND NOT layer STREQUAL "platform")
      list(APPEND problems "${relative}: only src/platform may include SDL or pixman: ${line}")
    endif()
    if(line MATCHES "\"([a-z]+)/[^\"]+\"")
      list(FIND layers ${CMAKE_MATCH_1} included_rank)
      if(included_rank GREATER rank)
        list(APPEND problems "${relative}: the ${layer} layer includes the higher ${CMAKE_MATCH_1} layer: ${line}")
      endif()
    endif()
  endforeach()

  if(relative MATCHES "\\.h$" AND NOT layer STREQUAL "platform")
    list(FIND state_headers ${relative} is_state_header)
    if(is_state_header LESS 0)
      file(STRINGS ${source} externs REGEX "^[ \t]*extern[ \t]")
      foreach(line ${externs})
        if(NOT line MATCHES "^[ \t]*extern[ \t]+const[ \t]")
          list(APPEND problems "${relative}: shared state belongs in the layer's state header: ${line}")
        endif()
      endforeach()
    endif()
  endif()
endforeach()

if(problems)
  list(JOIN problems "\n" report)
  message(FATAL_ERROR "The source tree breaks its layering rules:\n${report}")
endif()
