# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installed layout: the programs in bin, the sample data in share/fd40, the
# docs, copyright and changelog in share/doc/fd40, manual pages in English and
# Japanese, the icons, the menu entry and the software-centre entry where
# desktops look for them; and the Debian package of all that.
include(GNUInstallDirs)

set(FD40_MAINTAINER "The ミルカ developers <maintainers@users.noreply.c-seed-7898c61b.example>"
  CACHE STRING "Name and address of the package's maintainer")
# The project has no web site of its own yet: the software-centre entry and the
# package name a home page and a screenshot only when one is given here.
set(FD40_HOME_PAGE "" CACHE STRING "The project's home page (https://...), if it has one")
set(FD40_APP_ID "example.c_seed_7898c61b.fd40" CACHE STRING "The AppStream component id")
set(FD40_SCREENSHOT_IMAGE_URL "" CACHE STRING "The address of the software centre's screenshot, if there is one")
set(FD40_METAINFO_HOMEPAGE "")
if(FD40_HOME_PAGE)
  set(FD40_METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${FD40_HOME_PAGE}</url>")
endif()
set(FD40_METAINFO_SCREENSHOTS "")
if(FD40_SCREENSHOT_IMAGE_URL)
  set(FD40_METAINFO_SCREENSHOTS "
  <screenshots>
    <screenshot type=\"default\">
      <caption>The fare display and the console with a route set</caption>
      <caption xml:lang=\"ja\">系統を設定した運賃表示器と集中操作盤</caption>
      <image>${FD40_SCREENSHOT_IMAGE_URL}</image>
    </screenshot>
  </screenshots>")
endif()

set(FD40_DATA_DIR ${CMAKE_INSTALL_FULL_DATADIR}/fd40)
# The package is named in lower case; so is its doc folder, whatever the cache says.
set(FD40_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/fd40)
configure_file(${PROJECT_SOURCE_DIR}/src/app/fd40.desktop.in ${PROJECT_BINARY_DIR}/fd40.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/app/fd40-start.in ${PROJECT_BINARY_DIR}/fd40-start @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/fd40.metainfo.xml.in
  ${PROJECT_BINARY_DIR}/${FD40_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${PROJECT_BINARY_DIR}/package/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${PROJECT_BINARY_DIR}/package/changelog @ONLY)

install(PROGRAMS ${PROJECT_BINARY_DIR}/fd40-start DESTINATION ${CMAKE_INSTALL_BINDIR})

# The desktop icon in every size a theme asks for, drawn by our art tool.
set(FD40_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(FD40_ICONS ${FD40_ICON_DIR}/scalable/apps/fd40.svg)
foreach(size IN ITEMS 16 32 48 64 128 256)
  list(APPEND FD40_ICONS ${FD40_ICON_DIR}/${size}x${size}/apps/fd40.png)
endforeach()
add_custom_command(OUTPUT ${FD40_ICONS}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:panel-art> --icons ${FD40_ICON_DIR}
  DEPENDS panel-art VERBATIM)
add_custom_target(icons ALL DEPENDS ${FD40_ICONS})
install(DIRECTORY ${FD40_ICON_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# Manual pages, written by hand in English and Japanese under packaging/man as
# PROGRAM.LANG.1 (the version filled in), compressed as Debian wants them. A
# program's page is installed when its files are there.
find_program(GZIP gzip REQUIRED)
set(FD40_MAN_PAGES)
file(GLOB FD40_MAN_SOURCES RELATIVE ${PROJECT_SOURCE_DIR}/packaging/man ${PROJECT_SOURCE_DIR}/packaging/man/*.1)
foreach(source IN LISTS FD40_MAN_SOURCES)
  string(REGEX MATCH "^(.+)\\.([a-z][a-z])\\.1$" matched ${source})
  set(program ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2 STREQUAL "en")
    set(subdir man1)
  else()
    set(subdir ${CMAKE_MATCH_2}/man1)
  endif()
  set(page ${PROJECT_BINARY_DIR}/man/${subdir}/${program}.1)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/man/${source} ${page} @ONLY)
  add_custom_command(OUTPUT ${page}.gz COMMAND ${GZIP} -9nkf ${page} DEPENDS ${page} VERBATIM)
  list(APPEND FD40_MAN_PAGES ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${subdir})
endforeach()
# fd40-start only starts FD40: FD40's page covers it.
file(WRITE ${PROJECT_BINARY_DIR}/man/fd40-start.1 ".so man1/FD40.1\n")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/fd40-start.1.gz
  COMMAND ${GZIP} -9nkf ${PROJECT_BINARY_DIR}/man/fd40-start.1
  DEPENDS ${PROJECT_BINARY_DIR}/man/fd40-start.1 VERBATIM)
list(APPEND FD40_MAN_PAGES ${PROJECT_BINARY_DIR}/man/fd40-start.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/man/fd40-start.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
add_custom_target(man_pages ALL DEPENDS ${FD40_MAN_PAGES})

# The package's dependencies on the libraries opened at run time
# (cmake/RuntimeLibraries.cmake): dpkg-shlibdeps on a stub linked with them.
set(FD40_RUNTIME_DEPENDS ${PROJECT_BINARY_DIR}/package/runtime-depends)
file(WRITE ${PROJECT_BINARY_DIR}/package/runtime-stub.cpp "int main() { return 0; }\n")
add_executable(runtime-stub ${PROJECT_BINARY_DIR}/package/runtime-stub.cpp)
set_target_properties(runtime-stub PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/package)
target_link_options(runtime-stub PRIVATE -Wl,--no-as-needed)
target_link_libraries(runtime-stub PRIVATE ${FD40_RUNTIME_LIBRARY_FILES})
add_custom_command(OUTPUT ${FD40_RUNTIME_DEPENDS}
  COMMAND ${CMAKE_COMMAND} -DSTUB=$<TARGET_FILE:runtime-stub> -DOUT=${FD40_RUNTIME_DEPENDS}
    -P ${PROJECT_SOURCE_DIR}/cmake/RuntimeDepends.cmake
  DEPENDS runtime-stub ${PROJECT_SOURCE_DIR}/cmake/RuntimeDepends.cmake VERBATIM)
add_custom_target(runtime_depends ALL DEPENDS ${FD40_RUNTIME_DEPENDS})

# The changelog of a native Debian package, compressed as Debian wants it.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/package/changelog.gz
  COMMAND ${GZIP} -9nc ${PROJECT_BINARY_DIR}/package/changelog > ${PROJECT_BINARY_DIR}/package/changelog.gz
  DEPENDS ${PROJECT_BINARY_DIR}/package/changelog)
add_custom_target(package_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/package/changelog.gz)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/fd40/examples)
# The bus dictionary for the reading of announcements (left out when it could not be built).
install(FILES ${PROJECT_BINARY_DIR}/bus.dic DESTINATION ${CMAKE_INSTALL_DATADIR}/fd40 OPTIONAL)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${FD40_DOC_DIR} OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_BINARY_DIR}/package/copyright
  ${PROJECT_BINARY_DIR}/package/changelog.gz DESTINATION ${FD40_DOC_DIR})
install(FILES ${PROJECT_BINARY_DIR}/fd40.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_BINARY_DIR}/${FD40_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME fd40)

set(CPACK_GENERATOR DEB)
# The package installs into the prefix this build was configured for.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_NAME fd40)
set(CPACK_PACKAGE_VENDOR "The ミルカ developers")
set(CPACK_PACKAGE_CONTACT "${FD40_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FD40_MAINTAINER}")
if(FD40_HOME_PAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FD40_HOME_PAGE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fare display simulator of a Japanese route bus")
set(CPACK_PACKAGE_DESCRIPTION "FD40 shows the fare display that hangs at the front of a Japanese route
bus which charges by distance, together with the operator console that
drives it. A route is keyed in and set, and the bus is stepped from stop to
stop: under each boarding-ticket number from 1 to 40 the panel shows the fare
due from the current stop in seven-segment digits, with chimes, spoken stop
announcements and a preview of the boarding ticket.

The package also holds faretool, which converts fare files to and from CSV,
checks them and imports routes from GTFS and GTFS-JP feeds; fd40ctl, which
drives a running FD40 from scripts and other programs over the session bus
and plays real trips of a feed on it or steps it as a real bus passes its
stops (from gpsd, a recorded track or a GTFS-Realtime feed); and three real
routes of Muroran, Hokkaido, as sample data. The interface is in Japanese.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin, which a session without XWayland needs to show FD40 at
# all; an X11 or XWayland desktop does without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# The data the program reads; the libraries it opens at run time, which the
# computed dependencies of the installed files do not see, are added when cpack
# runs (CPackRuntimeDepends.cmake).
set(FD40_DATA_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, mecab-ipadic-utf8, espeak-ng-data, timgm6mb-soundfont, qt6-translations-l10n")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackRuntimeDepends.cmake)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackRuntimeDepends.cmake CONTENT
"if(NOT EXISTS \"@FD40_RUNTIME_DEPENDS@\")
  message(FATAL_ERROR \"@FD40_RUNTIME_DEPENDS@ is missing: build before packing\")
endif()
file(READ \"@FD40_RUNTIME_DEPENDS@\" runtime)
set(CPACK_DEBIAN_PACKAGE_DEPENDS \"\${runtime}, @FD40_DATA_DEPENDS@\")
" @ONLY)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
