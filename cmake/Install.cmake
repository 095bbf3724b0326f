# Installs Kelvari as a desktop game (the program, its launcher, icons, AppStream metainfo, manual page
# and copyright file) and packs the same files as a Debian package: `cpack -G DEB` in the build folder.
include(GNUInstallDirs)

set(KELVARI_INSTALL_GAMESDIR "games" CACHE STRING "Folder under the prefix that receives the program (Debian keeps games in games)")
set(KELVARI_HOMEPAGE "https://kelvari.example.org" CACHE STRING "The game's home page, named in the metainfo and the package")
set(KELVARI_SCREENSHOT_URL "${KELVARI_HOMEPAGE}/screenshots" CACHE STRING
    "Where menu.png and level.png (copies of docs/images) are published, for software centres")
set(KELVARI_MAINTAINER "Kelvari maintainers <maintainers@users.noreply.c-seed-4a5e94c7.example>" CACHE STRING
    "Maintainer named in the Debian package")

set(kelvari_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(kelvari_generated ${PROJECT_BINARY_DIR}/packaging)
configure_file(${kelvari_packaging}/kelvari.desktop.in ${kelvari_generated}/${KELVARI_APP_ID}.desktop @ONLY)
configure_file(${kelvari_packaging}/metainfo.xml.in ${kelvari_generated}/${KELVARI_APP_ID}.metainfo.xml @ONLY)
configure_file(${kelvari_packaging}/kelvari.6.in ${kelvari_generated}/kelvari.6 @ONLY)

# Debian keeps manual pages compressed; -n leaves the time stamp out, so the package builds the same twice.
find_program(KELVARI_GZIP gzip)
set(kelvari_manpage ${kelvari_generated}/kelvari.6)
if(KELVARI_GZIP)
  execute_process(COMMAND ${KELVARI_GZIP} -9nkf ${kelvari_manpage} RESULT_VARIABLE kelvari_gzip_failed)
  if(NOT kelvari_gzip_failed)
    set(kelvari_manpage ${kelvari_manpage}.gz)
  endif()
endif()

install(TARGETS kelvari RUNTIME DESTINATION ${KELVARI_INSTALL_GAMESDIR})
install(FILES ${kelvari_generated}/${KELVARI_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${kelvari_generated}/${KELVARI_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The icons are drawn by the asset tool (tools/make_assets.py) at each size of the hicolor theme.
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/kelvari-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${KELVARI_APP_ID}.png)
endforeach()
install(FILES ${kelvari_manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${kelvari_packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvari)

# ---- the Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvari)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Kelvari developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade space shooter over a wrap-around field")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Steer a ship around a play field whose edges wrap around, fire missiles at\n"
       "drifting, tumbling asteroids and clear one level after another. A game has\n"
       "five ships; the best ten scores are kept in a high-score table. Plays with\n"
       "the keyboard or a joystick, in a window or full screen.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELVARI_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KELVARI_HOMEPAGE})
# The libraries the program links are found by dpkg-shlibdeps, not written by hand; SDL, opened only
# when sound or a joystick is first wanted, is named here (2.24 brings the default device's rate).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0 (>= 2.24.0)")
# Qt shows its windows natively on a Wayland desktop only with its Wayland plugin.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
