# Debian's hardening, as dpkg-buildflags gives it to every package it builds:
# the stack protector, _FORTIFY_SOURCE, format security and read-only
# relocations, and Debian 13's control-flow and stack clash protection (DEB_BUILD_MAINT_OPTIONS and DEB_*FLAGS_APPEND change them as
# they would for any Debian package). The build type keeps its own
# optimisation and debug levels. The map of the source path to "." is left
# out: the package's programs carry no debug information, and a debugger
# finds a developer's sources by their real paths. Left out of the sanitizer
# and fuzzing builds, which instrument the same calls themselves.
find_program(ARMORCHANCE_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT ARMORCHANCE_DPKG_BUILDFLAGS)
  message(STATUS "dpkg-buildflags not found (dpkg-dev): building without Debian's hardening flags")
  return()
endif()

set(hardening_flags "")
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${ARMORCHANCE_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(O|g|ffile-prefix-map=|fdebug-prefix-map=)")
  if(WIN32)
    # ELF's read-only relocations have no meaning in a Windows program, and
    # its linker refuses them.
    list(FILTER flags EXCLUDE REGEX "^-Wl,-z,")
    # mingw's stack protector and fortified calls are in libssp, which the
    # driver links when the link is told of the protector.
    if(kind STREQUAL LDFLAGS)
      list(APPEND flags -fstack-protector-strong)
    endif()
  endif()
  # The rules fix where every value is rounded: a flag that lets the
  # compiler reorder or contract floating point changes results.
  foreach(flag IN LISTS flags)
    if(flag MATCHES "^-(ffast-math|funsafe-math-optimizations|fassociative-math|freciprocal-math|ffp-contract=(fast|on))$")
      message(FATAL_ERROR "dpkg-buildflags gives ${flag}, which changes the rules' results; "
                          "build with -DARMORCHANCE_HARDENING=OFF or without it")
    endif()
  endforeach()
  if(kind STREQUAL LDFLAGS)
    add_link_options(${flags})
  else()
    # _FORTIFY_SOURCE needs the optimiser, which a Debug build leaves off.
    foreach(flag IN LISTS flags)
      if(flag MATCHES "^-D_FORTIFY_SOURCE")
        add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
      else()
        add_compile_options(${flag})
      endif()
    endforeach()
  endif()
  list(APPEND hardening_flags ${flags})
endforeach()
# Debian 13's further defaults, which Debian 12's compilers have too:
# control-flow protection (indirect branch tracking and the shadow stack's
# mark) and stack clash protection. Not for Windows: the mark is ELF's, and
# mingw's GCC 12 stops with an internal error on stack clash protection.
include(CheckCXXCompilerFlag)
set(debian13_flags -fcf-protection -fstack-clash-protection)
if(WIN32)
  set(debian13_flags "")
endif()
foreach(flag IN LISTS debian13_flags)
  string(MAKE_C_IDENTIFIER "ARMORCHANCE_HAS${flag}" known)
  check_cxx_compiler_flag(${flag} ${known})
  if(${known} AND NOT flag IN_LIST hardening_flags)
    add_compile_options(${flag})
    list(APPEND hardening_flags ${flag})
  endif()
endforeach()
list(JOIN hardening_flags " " hardening_flags)
message(STATUS "Debian's build flags: ${hardening_flags}")
# Recorded, for the check of what they leave on the programs.
set(ARMORCHANCE_HARDENING_FLAGS_FILE ${CMAKE_BINARY_DIR}/hardening_flags.txt)
file(WRITE ${ARMORCHANCE_HARDENING_FLAGS_FILE} "${hardening_flags}\n")
