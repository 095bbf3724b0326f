# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs Kelvari as a desktop game: the program, its launcher, icons, AppStream metainfo, manual page
# and copyright file. The Debian package is built from debian/ (`dpkg-buildpackage -us -uc -b`), which
# installs through this file.
include(GNUInstallDirs)

set(KELVARI_INSTALL_GAMESDIR "games" CACHE STRING "Folder under the prefix that receives the program (Debian keeps games in games)")
# Addresses are the packager's to give: the game has none of its own, and one left empty is left out.
set(KELVARI_HOMEPAGE_URL "" CACHE STRING "The game's home page, named in the metainfo (left out when empty)")
set(KELVARI_SCREENSHOTS_URL "" CACHE STRING
    "Where menu.png and level.png (copies of docs/images) are published, for software centres (left out when empty)")

set(KELVARI_MAINTAINER_EMAIL "" CACHE STRING
    "Address of whoever looks after the package's metadata, named in the metainfo (left out when empty)")

set(kelvari_metainfo_links "")
if(KELVARI_MAINTAINER_EMAIL)
  string(APPEND kelvari_metainfo_links "  <update_contact>${KELVARI_MAINTAINER_EMAIL}</update_contact>\n")
endif()
if(KELVARI_HOMEPAGE_URL)
  string(APPEND kelvari_metainfo_links "  <url type=\"homepage\">${KELVARI_HOMEPAGE_URL}</url>\n")
endif()
if(KELVARI_SCREENSHOTS_URL)
  string(APPEND kelvari_metainfo_links
         "  <screenshots>\n"
         "    <screenshot type=\"default\">\n"
         "      <caption>The menu window</caption>\n"
         "      <image>${KELVARI_SCREENSHOTS_URL}/menu.png</image>\n"
         "    </screenshot>\n"
         "    <screenshot>\n"
         "      <caption>A level in play</caption>\n"
         "      <image>${KELVARI_SCREENSHOTS_URL}/level.png</image>\n"
         "    </screenshot>\n"
         "  </screenshots>\n")
endif()
set(KELVARI_METAINFO_LINKS "${kelvari_metainfo_links}")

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
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/kelvari)
