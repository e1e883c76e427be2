# Installs the build into a scratch prefix and checks that the manual pages,
# the completions, the metainfo, the icons and the copyright land where
# Debian's tools look for them, the manual pages compressed.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(paths
    share/man/man1/armorchance-cli.1.gz
    share/bash-completion/completions/armorchance-cli
    share/zsh/vendor-completions/_armorchance-cli
    share/doc/armorchance/copyright
    share/doc/armorchance/changelog.gz)
if(GUI)
  list(APPEND paths
       share/man/man1/armorchance.1.gz
       share/metainfo/io.github.armorchance.armorchance.metainfo.xml
       share/icons/hicolor/48x48/apps/armorchance.png
       share/icons/hicolor/64x64/apps/armorchance.png
       share/icons/hicolor/128x128/apps/armorchance.png
       share/icons/hicolor/scalable/apps/armorchance.svg)
endif()
foreach(path IN LISTS paths)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
# gzip's magic number: the pages are compressed, not merely named so.
file(GLOB pages "${PREFIX}/share/man/man1/*")
foreach(page IN LISTS pages)
  file(READ "${page}" magic LIMIT 2 HEX)
  if(NOT magic STREQUAL "1f8b")
    message(FATAL_ERROR "not gzip-compressed: ${page}")
  endif()
endforeach()
