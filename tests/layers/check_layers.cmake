# Reads every #include "..." of the layered folders below ROOT and fails on one that the
# layer table forbids; and every #include <...> outside platform/, failing on a header of the
# operating system (POSIX or Windows), which only the platform seam may use.
# Run: cmake -DROOT=<source folder> -P check_layers.cmake
# An include names its folder first ("common/PathText.h"); one without a folder is a file of
# the including folder.

# Folder: the folders its sources may include, itself included.
set(allowed_platform      platform)
set(allowed_common        platform common)
set(allowed_cardformat    platform common cardformat)
set(allowed_pictures      platform common cardformat pictures)
set(allowed_checklist     platform common cardformat checklist)
set(allowed_catalog       platform common cardformat pictures cardcheck catalog)
set(allowed_qtapp         platform common qtapp)
set(allowed_ui            platform common cardformat pictures catalog checklist cardcheck qtapp ui)
set(allowed_cardcheck     platform common cardformat pictures cardcheck)
set(allowed_cli           platform common cardformat pictures catalog checklist cardcheck cli)
set(allowed_colour_editor platform common qtapp colour_editor)
set(layers platform common cardformat pictures checklist catalog cardcheck qtapp ui cli colour_editor)

# Headers of the operating system: POSIX (and its C names), Linux, Windows and the C
# runtime's Windows-only ones.
set(system_header_pattern
  "^(unistd|fcntl|pwd|grp|dirent|dlfcn|poll|termios|iconv|langinfo|spawn|mntent|syslog|signal|csignal|setjmp|pthread|semaphore|sched|libgen|glob|fnmatch|wordexp|utime|windows|winbase|winnt|windef|winuser|wincon|winsock2?|ws2tcpip|shellapi|shlobj|direct|io|process|conio|share|tchar)\\.h$|^csignal$|^(sys|linux|arpa|netinet|net)/")

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

set(bad "")
set(checked 0)
foreach(layer ${layers})
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
    if(NOT layer STREQUAL "platform")
      file(STRINGS "${source}" system_lines REGEX "^[ \t]*#[ \t]*include[ \t]*<")
      foreach(line ${system_lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>.*$" "\\1" included "${line}")
        math(EXPR checked "${checked} + 1")
        if(included MATCHES "${system_header_pattern}")
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          string(APPEND bad "  ${shown}: #include <${included}> (a system header: through platform/ only)\n")
        endif()
      endforeach()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" included "${line}")
      math(EXPR checked "${checked} + 1")
      if(NOT included MATCHES "/")
        continue()  # a file of the same folder
      endif()
      string(REGEX REPLACE "/.*$" "" folder "${included}")
      list(FIND allowed_${layer} "${folder}" at)
      if(at EQUAL -1)
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        string(APPEND bad "  ${shown}: #include \"${included}\" (${layer} may include: ${allowed_${layer}})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(bad)
  message(FATAL_ERROR "includes the layers forbid:\n${bad}")
endif()
if(checked EQUAL 0)
  message(FATAL_ERROR "no include found below ${ROOT}")
endif()
message(STATUS "${checked} includes follow the layers")
