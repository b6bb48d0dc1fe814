# The Debian package (scripts/package runs cpack): what cmake --install installs, under /usr,
# with the copyright file and the changelog Debian's policy asks of every package.

# A native package's changelog goes compressed as changelog.gz, of no date (gzip -n).
find_program(WORDPIC_GZIP gzip)
if(WORDPIC_GZIP)
  set(WORDPIC_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/package-doc/changelog.gz)
  add_custom_command(OUTPUT ${WORDPIC_CHANGELOG_GZ}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/package-doc
    COMMAND ${WORDPIC_GZIP} -9nc ${CMAKE_SOURCE_DIR}/data/debian/changelog > ${WORDPIC_CHANGELOG_GZ}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/debian/changelog VERBATIM)
  add_custom_target(wordpic_changelog ALL DEPENDS ${WORDPIC_CHANGELOG_GZ})
  install(FILES ${WORDPIC_CHANGELOG_GZ} DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
install(FILES data/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# cpack packs what the build has made; scripts/package builds first (a test packs the build it
# belongs to, which must not build again under it).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME wordpic)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The wordpic authors")
set(CPACK_PACKAGE_CONTACT "The wordpic authors <maintainers@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # wordpic_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/wordpic/wordpic")
# CPack puts the summary first and indents the text below it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "picture word-guessing puzzle")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A picture (or a detail of one, four pictures or a riddle), an empty
answer grid and a pad of letter keys holding the answer's letters among
decoys: fill the grid to solve the round and move through the levels. Plays
with the mouse, the keyboard or touch; comes with its sample game and
builds in Arabic and French.")
# The linked libraries come from dpkg-shlibdeps (package_depends.cmake); sound (SDL_mixer) and
# the network (libcurl) are opened on first use, so nothing links them and they are named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4, libsdl2-mixer-2.0-0")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/package_games_dir.cmake
  ${CMAKE_SOURCE_DIR}/cmake/package_depends.cmake)
include(CPack)
