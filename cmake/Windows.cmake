# The Windows build's programs under wine, and what the download takes beside them.
#
# The programs but vesk-cli.exe link the compiler's runtime as DLLs, as Qt's DLLs do (one
# runtime in the process): VESK_WINDOWS_RUNTIME lists libstdc++-6.dll, libgcc_s_seh-1.dll and
# libwinpthread-1.dll as the compiler finds them. With Qt, VESK_QT_PREFIX is Qt for Windows
# (scripts/windows-qt.sh builds it) and VESK_QT_JAPANESE the translation of its own texts,
# qtbase_ja.qm of Debian's qt6-translations-l10n.
#
# Tests and the tools run through BUILD/wine-run.sh (the cross-compiling emulator): wine with
# the runtime and Qt's DLLs on WINEPATH, Qt's offscreen platform with a Japanese font unless
# WINEQT_QPA_PLATFORM says otherwise (wine hands WINEQT_* to the program as QT_*, since it
# drops variables that begin with QT_), and a qt.conf beside each Qt program and suite of the
# build that points at the Qt of the cache and at the translation.

set(VESK_WINDOWS_RUNTIME "")
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
    message(FATAL_ERROR "the compiler's ${dll} is not found")
  endif()
  list(APPEND VESK_WINDOWS_RUNTIME ${found})
endforeach()

# A path of the build machine as wine names it (its drive Z: is the root).
function(vesk_wine_path variable path)
  set(${variable} "Z:${path}" PARENT_SCOPE)
endfunction()

set(wine_dll_folders "")
foreach(dll ${VESK_WINDOWS_RUNTIME})
  get_filename_component(folder ${dll} REALPATH)
  get_filename_component(folder ${folder} DIRECTORY)
  vesk_wine_path(folder ${folder})
  list(APPEND wine_dll_folders ${folder})
endforeach()
list(REMOVE_DUPLICATES wine_dll_folders)

if(VESK_WITH_QT)
  get_filename_component(VESK_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
  vesk_wine_path(qt_bin ${VESK_QT_PREFIX}/bin)
  list(APPEND wine_dll_folders ${qt_bin})
  find_file(VESK_QT_JAPANESE qtbase_ja.qm PATHS /usr/share/qt6/translations NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  # The offscreen platform reads fonts from one folder: a folder of the build with one
  # Japanese font of Debian's fonts-noto-cjk.
  find_file(VESK_JAPANESE_FONT NotoSansCJK-Regular.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH
    NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/fonts)
  file(CREATE_LINK ${VESK_JAPANESE_FONT} ${CMAKE_BINARY_DIR}/fonts/NotoSansCJK-Regular.ttc SYMBOLIC)
  vesk_wine_path(font_folder ${CMAKE_BINARY_DIR}/fonts)

  vesk_wine_path(qt_conf_prefix ${VESK_QT_PREFIX})
  get_filename_component(translations ${VESK_QT_JAPANESE} DIRECTORY)
  vesk_wine_path(qt_conf_translations ${translations})
  set(VESK_BUILD_QT_CONF "[Paths]\nPrefix=${qt_conf_prefix}\nTranslations=${qt_conf_translations}\n")
  foreach(folder ui colour_editor tests/ui tests/pellaro tests/windows)
    file(WRITE ${CMAKE_BINARY_DIR}/${folder}/qt.conf "${VESK_BUILD_QT_CONF}")
  endforeach()
endif()

# WINEPATH's entries apart by ";" (a list's own separator, so joined by hand).
set(wine_path "")
foreach(folder ${wine_dll_folders})
  if(wine_path)
    string(APPEND wine_path ";")
  endif()
  string(APPEND wine_path "${folder}")
endforeach()
set(wine_run ${CMAKE_BINARY_DIR}/wine-run.sh)
file(WRITE ${wine_run} "#!/bin/sh
# Runs a Windows program of this build under wine (cmake/Windows.cmake writes this file).
WINEPATH=\"${wine_path}\${WINEPATH:+;\$WINEPATH}\"
export WINEPATH
")
if(VESK_WITH_QT)
  file(APPEND ${wine_run} "export WINEQT_QPA_PLATFORM=\"\${WINEQT_QPA_PLATFORM:-offscreen}\"
export WINEQT_QPA_FONTDIR=\"\${WINEQT_QPA_FONTDIR:-${font_folder}}\"
")
endif()
file(APPEND ${wine_run} "exec wine \"\$@\"\n")
file(CHMOD ${wine_run} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${wine_run})
