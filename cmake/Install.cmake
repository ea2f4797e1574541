# `cmake --install build [--prefix DIR]` after a bake: the game, its bundles, its icon and a desktop entry.
#   bin/starstreet
#   share/starstreet/StreamingAssets       the baked bundles, found from bin/ by the host
#   share/starstreet/starstreet.png        the window's icon, beside the bundles
#   share/starstreet/LXGWWenKai-Regular.ttf the game's font, beside the bundles, for the start-up alert
#   share/applications/starstreet.desktop
#   share/icons/hicolor/{256x256,scalable}/apps/starstreet.{png,svg}
include(GNUInstallDirs)

set(desktop_dir ${PROJECT_SOURCE_DIR}/tools/desktop)
set(icon_png ${CMAKE_BINARY_DIR}/starstreet.png)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_command(OUTPUT ${icon_png}
  COMMAND ${RSVG_CONVERT} -w 256 -h 256 -o ${icon_png} ${desktop_dir}/starstreet.svg
  DEPENDS ${desktop_dir}/starstreet.svg
  COMMENT "Drawing the game's icon" VERBATIM)
add_custom_target(game_icon ALL DEPENDS ${icon_png})
add_dependencies(starstreet game_icon)

# The game's font as a file of its own beside the bundles: a start-up alert that names the font's bundle
# damaged still has its words.
find_file(GAME_FONT LXGWWenKai-Regular.ttf
  PATHS /usr/share/fonts/truetype/lxgw-wenkai /usr/share/fonts/truetype/lxgw NO_DEFAULT_PATH)
set(font_beside ${CMAKE_BINARY_DIR}/LXGWWenKai-Regular.ttf)
if(GAME_FONT)
  add_custom_command(OUTPUT ${font_beside}
    COMMAND ${CMAKE_COMMAND} -E copy ${GAME_FONT} ${font_beside}
    DEPENDS ${GAME_FONT}
    COMMENT "Putting the game's font beside the bundles" VERBATIM)
  add_custom_target(game_font ALL DEPENDS ${font_beside})
  # The game and the tests that start it (the sanitizer half builds the test programs alone) find it there.
  foreach(needs starstreet test_app test_programs)
    if(TARGET ${needs})
      add_dependencies(${needs} game_font)
    endif()
  endforeach()
  install(FILES ${font_beside} DESTINATION ${CMAKE_INSTALL_DATADIR}/starstreet)
else()
  message(WARNING "LXGWWenKai-Regular.ttf not found (package fonts-lxgw-wenkai): the start-up alert has no "
                  "font of its own beside the bundles")
endif()

install(TARGETS starstreet RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(CODE "
  if(NOT IS_DIRECTORY \"${CMAKE_BINARY_DIR}/StreamingAssets/AssetBundles\")
    message(FATAL_ERROR \"No bundles in ${CMAKE_BINARY_DIR}/StreamingAssets: bake first \"
                        \"(build/bake --out build/StreamingAssets content)\")
  endif()")
install(DIRECTORY ${CMAKE_BINARY_DIR}/StreamingAssets DESTINATION ${CMAKE_INSTALL_DATADIR}/starstreet)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/starstreet)
install(FILES ${icon_png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)
install(FILES ${desktop_dir}/starstreet.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${desktop_dir}/starstreet.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
