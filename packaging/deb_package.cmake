# The Debian package: cpack -G DEB in the build directory, or
# scripts/package.sh.

# The installed programs resolve every symbol at start, so that their
# relocations can be made read-only (Debian's hardening).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  foreach(program armorchance armorchance-cli)
    if(TARGET ${program})
      set_property(TARGET ${program} APPEND PROPERTY LINK_OPTIONS "LINKER:-z,relro,-z,now")
    endif()
  endforeach()
endif()

# Every time in the package, of its files and of its own archives, is
# SOURCE_DATE_EPOCH: from the environment when it sets one (as
# scripts/package.sh does), otherwise the last commit's.
set(source_date_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(NOT source_date_epoch)
  find_package(Git QUIET)
  if(Git_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE source_date_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_QUIET)
  endif()
endif()
if(NOT source_date_epoch)
  set(source_date_epoch ${release_epoch})
endif()
set(CPACK_ARMORCHANCE_SOURCE_DATE_EPOCH ${source_date_epoch})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cpack_options.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME armorchance)
set(CPACK_PACKAGE_VENDOR "the armorchance developers")
set(CPACK_PACKAGE_CONTACT "${ARMORCHANCE_PACKAGE_MAINTAINER}")
if(ARMORCHANCE_PACKAGE_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ARMORCHANCE_PACKAGE_HOMEPAGE}")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "armor penetration chance calculator for two tabletop wargames")
set(CPACK_PACKAGE_DESCRIPTION "A calculator for players of the tabletop wargames Steelmarch and TVK:
enter a shell's penetration and type and a vehicle's armor, and it gives
the chance that a hit penetrates, to the last printed digit of the rules'
own answer.
.
The package holds the window, armorchance, and the command line,
armorchance-cli, which adds a breakdown by row, a comparison of every
shell type with the hits needed for 50, 90 and 99%, sweeps over
penetration, the chance that one of several hits penetrates, a summary for
a chat, a library of saved vehicles and loadouts, the matchups of its
vehicles against a loadout, and batches of calculations read as JSON lines.
.
The web edition's page, the same calculator in any current browser, adds
charts saved as PNG or SVG images and a printed card of the target.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_ARMORCHANCE_STRIP "${CMAKE_STRIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/strip_programs.cmake
                             ${CMAKE_CURRENT_SOURCE_DIR}/package_modes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Not "games": the programs are a calculator beside the games, and live in
# /usr/bin rather than in /usr/games, where Debian keeps the games themselves.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
