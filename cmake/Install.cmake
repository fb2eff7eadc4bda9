# SPDX-FileCopyrightText: 2026 The ミルカ developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installed layout: the programs in bin, the sample data and docs in
# share/fd40, the icon and the menu entry where desktops look for them.
include(GNUInstallDirs)

set(FD40_SAMPLE_DIR ${CMAKE_INSTALL_FULL_DATADIR}/fd40/examples)
set(FD40_BIN_DIR ${CMAKE_INSTALL_FULL_BINDIR})
configure_file(${PROJECT_SOURCE_DIR}/src/app/fd40.desktop.in ${PROJECT_BINARY_DIR}/fd40.desktop @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/src/app/fd40-start.in ${PROJECT_BINARY_DIR}/fd40-start @ONLY)

# The settings of a first run on the sample data, installed beside it.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/sample/FD40.in4
  COMMAND make-sample-settings --force --check ${PROJECT_SOURCE_DIR}/examples ${PROJECT_BINARY_DIR}/sample/FD40.in4
  DEPENDS make-sample-settings VERBATIM)
add_custom_target(sample_settings ALL DEPENDS ${PROJECT_BINARY_DIR}/sample/FD40.in4)
install(FILES ${PROJECT_BINARY_DIR}/sample/FD40.in4 DESTINATION ${CMAKE_INSTALL_DATADIR}/fd40/examples)
install(PROGRAMS ${PROJECT_BINARY_DIR}/fd40-start DESTINATION ${CMAKE_INSTALL_BINDIR})

install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/fd40/examples)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR} OPTIONAL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_BINARY_DIR}/fd40.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/src/windows/resources/icon.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps RENAME fd40.png)

set(CPACK_GENERATOR DEB)
# The menu entry names the sample folder by its full path: package what was configured.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_PACKAGE_NAME fd40)
set(CPACK_PACKAGE_VENDOR "ミルカ")
set(CPACK_PACKAGE_CONTACT "ミルカ <fd40@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Fare display simulator of a Japanese route bus")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL, FluidSynth and espeak-ng are opened at run time (dlopen), which the
# computed dependencies do not see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-2.0-0, libfluidsynth3, libespeak-ng1, fonts-ipafont-gothic, fonts-ipafont-mincho, mecab-ipadic-utf8, espeak-ng-data, timgm6mb-soundfont, qt6-translations-l10n")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
