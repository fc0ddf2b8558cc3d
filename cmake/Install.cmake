# Install rules and the Debian package, kept apart from the build of the programs.
#
# cmake --install BUILD --prefix P puts the programs in P/bin, the desktop entries, icons,
# AppStream metainfo and the vesk-cli manual page under P/share, and the marker
# P/share/vesk/installed, which tells the programs they are an installed copy (their work
# tree then lives in the user's data folder, not beside the executable).
# cpack -G DEB (in BUILD) makes vesk_<version>_<arch>.deb of the same files under /usr.
include(GNUInstallDirs)

if(WIN32)
  # The Windows download: cpack (in the Windows build folder) makes vesk-<version>-win64.zip,
  # a folder vesk-<version>-win64 holding vesk.exe, pellaro.exe and vesk-cli.exe, Qt's DLLs
  # with the plugins they load (platforms/, styles/), Qt's texts in Japanese
  # (translations/qtbase_ja.qm) and a qt.conf naming that folder as Qt's, the compiler's
  # runtime DLLs, the licence texts of Qt and of the runtime (licenses/), the README and the
  # manual as text. Without Qt it holds vesk-cli.exe, the README and the manual.
  if(TARGET vesk-cli)
    find_program(VESK_NROFF nroff)
    set(manual_text ${CMAKE_BINARY_DIR}/vesk-cli.txt)
    if(VESK_NROFF)
      add_custom_command(OUTPUT ${manual_text}
        COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 GROFF_NO_SGR=1
          sh -c "${VESK_NROFF} -man -Tutf8 '${CMAKE_SOURCE_DIR}/packaging/vesk-cli.1' | col -bx > '${manual_text}'"
        DEPENDS ${CMAKE_SOURCE_DIR}/packaging/vesk-cli.1 VERBATIM)
    else()
      configure_file(${CMAKE_SOURCE_DIR}/packaging/vesk-cli.1 ${manual_text} COPYONLY)
    endif()
    add_custom_target(vesk_cli_manual ALL DEPENDS ${manual_text})
    install(TARGETS vesk-cli RUNTIME DESTINATION .)
    install(FILES ${CMAKE_SOURCE_DIR}/README.md ${manual_text} DESTINATION .)
  endif()
  if(TARGET vesk AND TARGET pellaro)
    install(TARGETS vesk pellaro RUNTIME DESTINATION .)
    install(FILES ${VESK_QT_PREFIX}/bin/Qt6Core.dll ${VESK_QT_PREFIX}/bin/Qt6Gui.dll
      ${VESK_QT_PREFIX}/bin/Qt6Widgets.dll ${VESK_WINDOWS_RUNTIME} DESTINATION .)
    # The compiler's runtime DLLs come with their debugging sections (libstdc++-6.dll: 23 MB):
    # stripped as the programs are.
    foreach(dll ${VESK_WINDOWS_RUNTIME})
      get_filename_component(name ${dll} NAME)
      install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${name}\"
    RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR \"${name} could not be stripped\")
  endif()
endif()")
    endforeach()
    install(FILES ${VESK_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION platforms)
    install(FILES ${VESK_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
    install(FILES ${VESK_QT_JAPANESE} DESTINATION translations)
    file(WRITE ${CMAKE_BINARY_DIR}/package/qt.conf "[Paths]\nPrefix=.\n")
    install(FILES ${CMAKE_BINARY_DIR}/package/qt.conf DESTINATION .)
    # Qt's licence texts: the LGPL it is used under, and those of the libraries it holds.
    install(DIRECTORY ${VESK_QT_PREFIX}/licenses/ DESTINATION licenses/Qt)
    # The runtime's terms: GCC's runtime library exception (libstdc++, libgcc) and
    # mingw-w64's (winpthreads), as Debian's packages of the compiler state them.
    foreach(copyright gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev)
      if(EXISTS /usr/share/doc/${copyright}/copyright)
        install(FILES /usr/share/doc/${copyright}/copyright DESTINATION licenses/runtime
          RENAME ${copyright}.txt)
      endif()
    endforeach()
    set(CPACK_PACKAGE_NAME vesk)
  else()
    set(CPACK_PACKAGE_NAME vesk-cli)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-win64)
  set(CPACK_STRIP_FILES ON)
  include(CPack)
  return()
endif()

set(VESK_PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)

foreach(program vesk pellaro vesk-cli)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(FILES ${VESK_PACKAGING_DIR}/installed DESTINATION ${CMAKE_INSTALL_DATADIR}/vesk)
if(TARGET vesk-cli)
  install(FILES ${VESK_PACKAGING_DIR}/vesk-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
if(TARGET vesk)
  install(FILES ${VESK_PACKAGING_DIR}/org.vesk.vesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${VESK_PACKAGING_DIR}/org.vesk.vesk.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${VESK_PACKAGING_DIR}/icons/vesk.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
if(TARGET pellaro)
  install(FILES ${VESK_PACKAGING_DIR}/org.vesk.pellaro.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${VESK_PACKAGING_DIR}/icons/pellaro.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vesk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "vesk developers <vesk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converts a CD-ROM catalog for the handheld and exchanges check lists")
# The summary above becomes the description's first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "vesk is a wizard that converts a convention's CD-ROM catalog into the
handheld's data tree, imports a check list CSV onto the handheld and exports its
checks back. pellaro edits the handheld's check colours; vesk-cli runs vesk's
jobs from a terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries' own dependencies do not bring: Qt's platform plugins and its
# translated dialog texts, and a font with the Japanese the programs show.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-noto-cjk")
include(CPack)
