# The copyright file, in Debian's machine-readable format, with stanzas for
# what the build carries from others, and the changelog.

# A License paragraph of NAME with TEXT as its continuation lines: each line
# indented, an empty one as " .".
function(armorchance_licence_paragraph name text out)
  string(REGEX REPLACE "[ \t\r]+\n" "\n" text "${text}")
  string(REGEX REPLACE "\n+$" "" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} "\nLicense: ${name}\n ${text}\n" PARENT_SCOPE)
endfunction()

set(ARMORCHANCE_WEB_COPYRIGHT "")
if(web_file)
  file(READ copyright-web.in ARMORCHANCE_WEB_COPYRIGHT)
  string(CONFIGURE "${ARMORCHANCE_WEB_COPYRIGHT}" ARMORCHANCE_WEB_COPYRIGHT @ONLY)
endif()
# The font the window carries in its resources: its name, its copyright lines
# and its licence come from the licence file beside it.
set(ARMORCHANCE_FONT_COPYRIGHT "")
set(ARMORCHANCE_FONT_LICENCE "")
set(font_licence ${PROJECT_SOURCE_DIR}/src/window/fonts/OFL.txt)
if(ARMORCHANCE_BUILD_GUI AND EXISTS ${font_licence})
  file(READ ${font_licence} text)
  string(REGEX MATCH "^[^(\n]*[^ (\n]" font_name "${text}")
  string(REGEX MATCHALL "[Cc]opyright \\(c\\) [^\n]*" holders "${text}")
  set(font_holders "")
  foreach(holder IN LISTS holders)
    string(REGEX REPLACE "^[Cc]opyright \\(c\\) " "" holder "${holder}")
    string(REGEX REPLACE "\\.$" "" holder "${holder}")
    string(APPEND font_holders "\n ${holder}")
  endforeach()
  file(RELATIVE_PATH font_licence_path ${PROJECT_SOURCE_DIR} ${font_licence})
  set(ARMORCHANCE_FONT_COPYRIGHT "
Files: usr/bin/armorchance
Copyright: ${ARMORCHANCE_COPYRIGHT_YEAR} the armorchance developers${font_holders}
 1991-2022 Unicode, Inc.
License: Expat and OFL-1.1 and Unicode-DFS-2016
Comment: The window carries the font ${font_name} in its resources, under
 the SIL Open Font License 1.1 (${font_licence_path} in the source), and
 tables made from the Unicode Character Database (Unicode-DFS-2016).
")
  armorchance_licence_paragraph(OFL-1.1 "${text}" ARMORCHANCE_FONT_LICENCE)
endif()

# The Unicode data's notice: the programs and the page fold and normalize
# names with tables made from Debian's unicode-data files, whose licence
# asks for it with every copy.
file(READ Unicode-DFS-2016.txt text)
armorchance_licence_paragraph(Unicode-DFS-2016 "${text}" ARMORCHANCE_UNICODE_LICENCE)

# Debian's machine-readable copyright and a changelog, as its packages have.
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/armorchance)
configure_file(copyright.in ${out}/copyright @ONLY)
install(FILES ${out}/copyright DESTINATION ${doc_dir})
# The package is its own upstream (a native package): its changelog is
# changelog.gz, an entry for each version of CHANGELOG.md. Copied, so that an
# unchanged text keeps its time and is not compressed again.
file(WRITE ${out}/changelog.new "${ARMORCHANCE_DEBIAN_CHANGELOG}\n")
configure_file(${out}/changelog.new ${out}/changelog COPYONLY)
add_custom_command(OUTPUT ${out}/changelog.gz
  COMMAND ${ARMORCHANCE_GZIP} -9nkf ${out}/changelog
  DEPENDS ${out}/changelog
  VERBATIM)
list(APPEND outputs ${out}/changelog.gz)
install(FILES ${out}/changelog.gz DESTINATION ${doc_dir})
