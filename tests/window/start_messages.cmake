# What the program says when it cannot open its window, and its own options,
# which need no display. Every case runs with no display named; each that
# fails is reported.
#
#   cmake -DPROGRAM=armorchance -DVERSION=1.0.0 -P start_messages.cmake
set(no_display "^armorchance: [^\n]*no display[^\n]*xvfb-run[^\n]*\n$")
set(failures "")

# check(NAME STATUS STDOUT_REGEX STDERR_REGEX [ENV...] [-- ARGS...])
function(check name want_status want_out want_err)
  set(env "")
  set(args "")
  set(list env)
  foreach(item IN LISTS ARGN)
    if(item STREQUAL "--")
      set(list args)
    else()
      list(APPEND ${list} "${item}")
    endif()
  endforeach()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
            --unset=XDG_SESSION_TYPE ${env} ${PROGRAM} ${args}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)
  set(fault "")
  if(NOT status STREQUAL want_status)
    set(fault "exit status ${status}, not ${want_status}")
  elseif(NOT out MATCHES "${want_out}")
    set(fault "standard output not as expected")
  elseif(NOT err MATCHES "${want_err}")
    set(fault "standard error not as expected")
  endif()
  if(fault)
    set(failures "${failures}${name}: ${fault}\n--- stdout:\n${out}--- stderr:\n${err}\n" PARENT_SCOPE)
  endif()
endfunction()

# No display: none named, the X11 platform asked for by name, and a display
# that no server answers on (not :99 and up, where xvfb-run -a starts the
# servers of the tests running beside this one).
check("no display named" 1 "^$" "${no_display}" --unset=QT_QPA_PLATFORM)
check("X11 asked for, no display named" 1 "^$" "${no_display}" QT_QPA_PLATFORM=xcb)
check("a display nobody answers on" 1 "^$" "${no_display}" DISPLAY=:4093)
# Any other failure is Qt's to explain, on one line: here a platform that
# does not exist.
check("an unknown platform" 1 "^$"
      "^armorchance: [^\n]*Qt platform plugin \"bogus\"[^\n]*Available platform plugins are: [^\n]*\n$"
      QT_QPA_PLATFORM=bogus)
# The help and the version, on standard output, with no display to open.
check("--version" 0 "^armorchance ${VERSION}\n$" "^$" -- --version)
foreach(help --help -h)
  check("${help}" 0 "^Usage: armorchance .*--help.*--version.*no other options" "^$" -- ${help})
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
