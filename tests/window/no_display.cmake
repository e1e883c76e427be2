# Started with no display to open its window on, the program says so in one
# line and exits with status 1: with no display named, with a platform asked
# for by name, and with a display that no server answers on.
foreach(case "--unset=QT_QPA_PLATFORM" "QT_QPA_PLATFORM=xcb" "DISPLAY=:4093")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            ${case} ${PROGRAM}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  if(NOT status EQUAL 1)
    message(FATAL_ERROR "${case}: exit status ${status}, not 1\n${err}")
  endif()
  if(NOT out STREQUAL "")
    message(FATAL_ERROR "${case}: wrote to standard output: ${out}")
  endif()
  if(NOT err MATCHES "^armorchance: [^\n]*no display[^\n]*xvfb-run[^\n]*\n$")
    message(FATAL_ERROR "${case}: not one line naming the fault and the way out:\n${err}")
  endif()
endforeach()
