# Fails unless CHECKED_IN, the page's messages.ts, is MADE, what messages_ts
# writes from the description of the messages; with MESSAGES_TS, runs that
# program into MADE first.
# cmake [-DMESSAGES_TS=PROGRAM] -DMADE=FILE -DCHECKED_IN=FILE -P check_messages.cmake
if(MESSAGES_TS)
  execute_process(COMMAND ${MESSAGES_TS} ${MADE} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "messages_ts failed: ${status}")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${CHECKED_IN}
  RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR
    "${CHECKED_IN} is not what src/web/messages.h describes (${MADE} is): "
    "build the target web_messages to write it again, and commit it with the description.")
endif()
