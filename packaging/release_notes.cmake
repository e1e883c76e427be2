# The versions and their dates come from CHANGELOG.md, where each version's
# section begins "## VERSION (YYYY-MM-DD)", the newest first; the version
# being built is PROJECT_VERSION. Sets:
#   ARMORCHANCE_RELEASE_DATE         that version's date, YYYY-MM-DD
#   ARMORCHANCE_RELEASE_DATE_RFC2822 the same date as the Debian changelog writes it
#   ARMORCHANCE_DEBIAN_CHANGELOG     one entry for each version, the newest first
#   ARMORCHANCE_METAINFO_RELEASES    one <release> for each version, the newest first
set(changelog_file ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog_file})
file(READ ${changelog_file} changelog)
# A list of lines: the semicolons of the text kept apart from CMake's own
# until the end.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" changelog "${changelog}")
string(REPLACE "\n" ";" lines "${changelog}")

# The words of TEXT as a Debian changelog item: "  * " before the first line,
# four spaces before the rest, at most 78 columns.
function(armorchance_changelog_item text out)
  string(REGEX REPLACE "[ \t]+" ";" words "${text}")
  set(item "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" width)
    if(width GREATER 78 AND NOT line MATCHES "^ +\\*?$")
      string(APPEND item "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  set(${out} "${item}${line}\n" PARENT_SCOPE)
endfunction()

# Markdown's marks out of a paragraph, for the plain text of both files.
function(armorchance_plain text out)
  string(REGEX REPLACE "\\*\\*|`" "" text "${text}")
  string(REGEX REPLACE "[ \t]+" " " text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(armorchance_xml text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Ends the paragraph or item being read: adds it to the version's entry and
# its release.
macro(armorchance_end_paragraph)
  if(paragraph)
    armorchance_plain("${paragraph}" plain)
    armorchance_changelog_item("${plain}" item)
    string(APPEND entry "${item}")
    armorchance_xml("${plain}" plain)
    if(paragraph_is_item)
      if(NOT in_list)
        string(APPEND release "        <ul>\n")
        set(in_list TRUE)
      endif()
      string(APPEND release "          <li>${plain}</li>\n")
    else()
      if(in_list)
        string(APPEND release "        </ul>\n")
        set(in_list FALSE)
      endif()
      string(APPEND release "        <p>${plain}</p>\n")
    endif()
  endif()
  set(paragraph "")
endmacro()

# Ends the version being read.
macro(armorchance_end_version)
  armorchance_end_paragraph()
  if(version)
    if(in_list)
      string(APPEND release "        </ul>\n")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC0
                            date -u -d "${date}" "+%a, %d %b %Y 00:00:00 +0000"
                    OUTPUT_VARIABLE rfc2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND ARMORCHANCE_DEBIAN_CHANGELOG
           "armorchance (${version}) unstable; urgency=medium\n\n${entry}\n"
           " -- ${ARMORCHANCE_PACKAGE_MAINTAINER}  ${rfc2822}\n\n")
    string(APPEND ARMORCHANCE_METAINFO_RELEASES
           "    <release version=\"${version}\" date=\"${date}\">\n"
           "      <description>\n${release}      </description>\n    </release>\n")
    if(version STREQUAL PROJECT_VERSION)
      set(ARMORCHANCE_RELEASE_DATE ${date})
      set(ARMORCHANCE_RELEASE_DATE_RFC2822 "${rfc2822}")
    endif()
  endif()
  set(version "")
endmacro()

set(ARMORCHANCE_DEBIAN_CHANGELOG "")
set(ARMORCHANCE_METAINFO_RELEASES "")
set(ARMORCHANCE_RELEASE_DATE "")
set(version "")
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    armorchance_end_version()
    if(NOT line MATCHES "^## ([0-9][^ ]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      message(FATAL_ERROR "CHANGELOG.md: \"${line}\" is not a heading \"## VERSION (YYYY-MM-DD)\"")
    endif()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    set(entry "")
    set(release "")
    set(in_list FALSE)
    set(paragraph "")
  elseif(NOT version)
    continue()
  elseif(line MATCHES "^- (.*)$")
    armorchance_end_paragraph()
    set(paragraph "${CMAKE_MATCH_1}")
    set(paragraph_is_item TRUE)
  elseif(line MATCHES "^[ \t]*$")
    armorchance_end_paragraph()
  else()
    if(NOT paragraph)
      set(paragraph_is_item FALSE)
    endif()
    string(APPEND paragraph " ${line}")
  endif()
endforeach()
armorchance_end_version()
foreach(text ARMORCHANCE_DEBIAN_CHANGELOG ARMORCHANCE_METAINFO_RELEASES)
  string(REPLACE "${semicolon}" ";" ${text} "${${text}}")
  string(STRIP "${${text}}" ${text})
endforeach()

if(NOT ARMORCHANCE_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no section \"## ${PROJECT_VERSION} (YYYY-MM-DD)\" "
                      "for the version in CMakeLists.txt: write its notes and date there")
endif()
