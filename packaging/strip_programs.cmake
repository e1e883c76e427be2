# Run by CPack on the staged files just before it packs them: strips the
# programs as Debian's dh_strip does, down to the compiler's notes.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_ARMORCHANCE_STRIP}" --remove-section=.comment
                          --remove-section=.note --strip-unneeded "${program}"
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot strip ${program}: ${result}")
  endif()
  message(STATUS "stripped ${program}")
endforeach()
