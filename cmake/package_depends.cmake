# Run by cpack before it packs, after package_games_dir.cmake: adds what the game's binary links
# (as dpkg-shlibdeps names it) to the Depends that package.cmake wrote by hand. cpack's own
# dpkg-shlibdeps step first runs `file` on every staged file to find the binaries (about nine
# hundred processes, nine seconds); the package has one binary, and it is known.
set(staged "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(binary "${staged}/games/wordpic")
if(NOT EXISTS "${binary}")
  message(FATAL_ERROR "no staged binary at ${binary}")
endif()
find_program(SHLIBDEPS dpkg-shlibdeps REQUIRED)
# dpkg-shlibdeps wants a debian/control where it runs, and a DEBIAN folder above the binary to
# find the package's root by.
set(work "${CPACK_TEMPORARY_DIRECTORY}/shlibdeps")
file(MAKE_DIRECTORY "${work}/debian" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/DEBIAN")
file(WRITE "${work}/debian/control" "")
execute_process(COMMAND "${SHLIBDEPS}" --ignore-missing-info -O "${binary}"
  WORKING_DIRECTORY "${work}"
  OUTPUT_VARIABLE found
  ERROR_VARIABLE problem
  RESULT_VARIABLE result
  OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${work}" "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/DEBIAN")
if(NOT result EQUAL 0 OR NOT found MATCHES "Depends=")
  message(FATAL_ERROR "dpkg-shlibdeps ${binary}: ${problem}")
endif()
string(REGEX REPLACE "^.*Depends=" "" linked "${found}")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${linked}")
