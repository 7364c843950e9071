# The hardening Debian builds its packages with (dpkg-buildflags), in every build but the
# sanitizers', which keep their own instrumentation. Calls are fortified only where the build
# optimises: without optimisation the C library cannot check them, and says so.
include(CheckPIESupported)

if(NOT ZORVEL_SANITIZE)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  # A compiler that fortifies by default at another level would warn of the redefinition.
  add_compile_options("$<${optimised}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>"
                      -fstack-protector-strong -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i.86)$")
    add_compile_options(-fcf-protection)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
