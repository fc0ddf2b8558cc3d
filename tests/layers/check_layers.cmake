# Reads every #include "..." of the layered folders below ROOT and fails on one that the
# layer table forbids. Run: cmake -DROOT=<source folder> -P check_layers.cmake
# An include names its folder first ("common/files.h"); one without a folder is a file of
# the including folder.

# Folder: the folders its sources may include, itself included.
set(allowed_common        common)
set(allowed_cardformat    common cardformat)
set(allowed_pictures      common cardformat pictures)
set(allowed_checklist     common cardformat checklist)
set(allowed_catalog       common cardformat pictures cardcheck catalog)
set(allowed_qtapp         common qtapp)
set(allowed_ui            common cardformat pictures catalog checklist cardcheck qtapp ui)
set(allowed_cardcheck     common cardformat pictures cardcheck)
set(allowed_cli           common cardformat pictures catalog checklist cardcheck cli)
set(allowed_colour_editor common qtapp colour_editor)
set(layers common cardformat pictures checklist catalog cardcheck qtapp ui cli colour_editor)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<source folder> -P check_layers.cmake")
endif()

set(bad "")
set(checked 0)
foreach(layer ${layers})
  file(GLOB_RECURSE sources "${ROOT}/${layer}/*.h" "${ROOT}/${layer}/*.cpp")
  foreach(source ${sources})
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
