# Installs the build into a scratch prefix and checks that the program, its
# desktop entry and its icon land where the freedesktop conventions look.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(path
    bin/armorchance
    share/applications/armorchance.desktop
    share/icons/hicolor/32x32/apps/armorchance.png
    share/pixmaps/armorchance.xpm)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
