# Warnings are set per target so that third-party headers stay out of them.
function(zorvel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 reports std::string copies falsely at -O2.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(ZORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
