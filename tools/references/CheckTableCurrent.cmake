# Makes the table from its list and fails when it differs from the checked-in one.
execute_process(COMMAND ${generator} ${list} ${made} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "generate_named_references failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${table} ${made} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${table} is not what its list makes: "
                      "cmake --build --preset default --target regenerate_named_references")
endif()
