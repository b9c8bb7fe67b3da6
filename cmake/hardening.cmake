# The hardening that Debian's dpkg-buildflags gives a package (hardening=+all), for every target:
# stack protector, stack clash and control-flow protection, _FORTIFY_SOURCE, PIE, full RELRO.
include(CheckCXXCompilerFlag)
include(CheckPIESupported)

set(CMAKE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(LANGUAGES C CXX)

foreach(flag -fstack-protector-strong -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "TOBUL_HAVE${flag}" have)
  check_cxx_compiler_flag(${flag} ${have})
  if(${have})
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(-Wformat -Wformat-security)

# _FORTIFY_SOURCE needs the optimiser (glibc warns without it) and only gets in the sanitizers'
# way; a value set from outside, as dpkg-buildflags does, is left alone.
if(NOT TOBUL_SANITIZE AND NOT "${CMAKE_CXX_FLAGS} ${CMAKE_C_FLAGS}" MATCHES "_FORTIFY_SOURCE")
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()

add_link_options(LINKER:-z,relro LINKER:-z,now)
