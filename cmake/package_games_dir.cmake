# Run by cpack before it packs: Debian keeps games in /usr/games, while a plain cmake --install
# puts the binary in bin/ of its prefix (both lie beside share/, so the game finds its data).
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${staged}/bin/wordpic")
  message(FATAL_ERROR "no staged binary at ${staged}/bin/wordpic")
endif()
file(MAKE_DIRECTORY "${staged}/games")
file(RENAME "${staged}/bin/wordpic" "${staged}/games/wordpic")
file(GLOB left "${staged}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${staged}/bin")
endif()
