# Lays out what the browser build ships (cmake -P): STAGE/first is preloaded with the game,
# STAGE/late becomes the music package the page fetches once the game runs, and
# STAGE/late_files.js tells the game which files are still on their way. The page goes to SITE.
# Inputs: NATIVE_BUILD STAGE SITE SOURCE_DIR PYTHON3 STAMP

cmake_policy(VERSION 3.22)
set(game ${STAGE}/first/share/hoshinagi)
set(late ${STAGE}/late/share/hoshinagi)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${game}/save ${late}/sound ${SITE})
foreach(dir data sound map text)
  file(COPY ${NATIVE_BUILD}/game/${dir} DESTINATION ${game})
endforeach()
file(COPY ${NATIVE_BUILD}/install-support/config.ini DESTINATION ${game}/save)

# The title's music is heard at once and the treasure jingle holds play while it sounds; every
# other track has the length of a title screen, a slot box and an opening to arrive in.
set(first_tracks BGM_Title.mp3 BGM_StoneGet.mp3)
file(GLOB tracks RELATIVE ${game}/sound ${game}/sound/BGM_*.mp3)
set(arriving "")
foreach(track ${tracks})
  if(NOT track IN_LIST first_tracks)
    file(RENAME ${game}/sound/${track} ${late}/sound/${track})
    list(APPEND arriving "\"/share/hoshinagi/sound/${track}\"")
  endif()
endforeach()
list(JOIN arriving ",\n  " arriving_list)
file(WRITE ${STAGE}/late_files.js
  "// Made by the build: the music package's files, which the game waits for instead of missing.\n"
  "Module.hoshinagiArriving = new Set([\n  ${arriving_list}\n]);\n")

# The font, cut down to the characters the game can show, where the game looks for it.
file(GLOB fonts /usr/share/fonts/*/ipafont-gothic/ipag.ttf)
list(GET fonts 0 font)
set(font_dir ${STAGE}/first/usr/share/fonts/truetype/ipafont-gothic)
file(MAKE_DIRECTORY ${font_dir})
execute_process(COMMAND ${PYTHON3} ${SOURCE_DIR}/tools/web/font_subset.py ${font} ${font_dir}/ipag.ttf ${SOURCE_DIR}
  COMMAND_ERROR_IS_FATAL ANY)

# The music package: its loader registers the files into the running game's file system.
find_program(FILE_PACKAGER file_packager PATHS /usr/share/emscripten/tools NO_DEFAULT_PATH)
set(packager ${FILE_PACKAGER})
if(NOT packager)
  set(packager ${PYTHON3} /usr/share/emscripten/tools/file_packager.py)
endif()
execute_process(COMMAND ${packager} hoshinagi-music.data --preload ${STAGE}/late/share@/share
    --js-output=hoshinagi-music.js WORKING_DIRECTORY ${SITE} COMMAND_ERROR_IS_FATAL ANY)
file(COPY ${SOURCE_DIR}/dist/web/index.html DESTINATION ${SITE})
file(TOUCH ${STAMP})
