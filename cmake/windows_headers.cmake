# For the Windows build, Debian's header-only libraries without their CMake
# configurations: those add /usr/include, where the cross compiler would find
# the C library of this machine in place of its own. Each library's own
# folder is reached through a link in the build tree.
set(ARMORCHANCE_WINDOWS_HEADERS ${CMAKE_BINARY_DIR}/windows-headers)
function(armorchance_header_library target folder)
  file(MAKE_DIRECTORY ${ARMORCHANCE_WINDOWS_HEADERS})
  file(CREATE_LINK /usr/include/${folder} ${ARMORCHANCE_WINDOWS_HEADERS}/${folder} SYMBOLIC)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${ARMORCHANCE_WINDOWS_HEADERS})
endfunction()
armorchance_header_library(nlohmann_json::nlohmann_json nlohmann)
armorchance_header_library(CLI11::CLI11 CLI)

# GoogleTest built from Debian's sources with the same compiler.
if(ARMORCHANCE_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  set(GTest_FOUND TRUE)
endif()
