# Installs the build into a scratch prefix and checks that every path of
# PATHS, separated by "|", lands there (by default the program, its desktop
# entry and its icon, where the freedesktop conventions look), each .gz file
# gzip-compressed.
if(DEFINED PATHS)
  string(REPLACE "|" ";" PATHS "${PATHS}")
else()
  set(PATHS
      bin/armorchance
      share/applications/io.github.armorchance.armorchance.desktop
      share/icons/hicolor/32x32/apps/armorchance.png
      share/pixmaps/armorchance.xpm)
endif()
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path IN LISTS PATHS)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
  if(path MATCHES "\\.gz$")
    # gzip's magic number: compressed, not merely named so.
    file(READ "${PREFIX}/${path}" magic LIMIT 2 HEX)
    if(NOT magic STREQUAL "1f8b")
      message(FATAL_ERROR "not gzip-compressed: ${path}")
    endif()
  endif()
endforeach()
