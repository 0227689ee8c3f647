# Debian's hardening flags (fortify, stack protector, format checks, PIE, full
# RELRO) as dpkg-buildflags gives them for the target architecture. Only the
# hardening flags are taken: optimisation and debug flags stay the build
# type's, and nothing here touches the floating-point flags.
# On by default for the optimised builds of Linux (release and the arm64 cross
# build, whose packages ship); the sanitizer and debug builds stay as they are.
set(mn_hardening_default OFF)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  set(mn_hardening_default ON)
endif()
option(MN_HARDENING "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)" ${mn_hardening_default})
if(NOT MN_HARDENING)
  return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(STATUS "Hardening: only for Linux targets, not for ${CMAKE_SYSTEM_NAME}")
  return()
endif()

find_program(MN_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT MN_DPKG_BUILDFLAGS)
  message(NOTICE "dpkg-buildflags fehlt (dpkg-dev): gebaut ohne Debians Härtungsflags")
  return()
endif()

# dpkg-buildflags answers for the architecture in DEB_HOST_ARCH; a cross build
# asks for its target's flags.
function(mn_dpkg_buildflags out what)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            DEB_HOST_ARCH=${MN_DEB_ARCH} ${MN_DPKG_BUILDFLAGS} --get ${what}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

mn_dpkg_buildflags(cppflags CPPFLAGS)
mn_dpkg_buildflags(cxxflags CXXFLAGS)
mn_dpkg_buildflags(ldflags LDFLAGS)
set(compile_flags)
foreach(flag IN LISTS cppflags cxxflags)
  # -O2, -g and the file prefix map belong to the build type and the caller.
  if(flag MATCHES "^-(O|g$|ffile-prefix-map|fdebug-prefix-map)")
    continue()
  endif()
  list(APPEND compile_flags ${flag})
endforeach()
# Newer dpkg-buildflags (Debian 13) add stack clash protection too. Not their
# -fcf-protection: Debian 12's own start-up files (crt1.o) carry no CET marks,
# so no program linked here can claim it.
include(CheckCXXCompilerFlag)
set(extra -fstack-clash-protection)
if(MN_DEB_ARCH STREQUAL "arm64")
  list(APPEND extra -mbranch-protection=standard)
endif()
foreach(flag IN LISTS extra)
  string(MAKE_C_IDENTIFIER "MN_HAS${flag}" var)
  check_cxx_compiler_flag(${flag} ${var})
  if(${var} AND NOT flag IN_LIST compile_flags)
    list(APPEND compile_flags ${flag})
  endif()
endforeach()
add_compile_options(${compile_flags})
add_link_options(${ldflags})

# Position-independent executables, linked with -pie.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
message(STATUS "Hardening (${MN_DEB_ARCH}): ${compile_flags} ${ldflags} PIE")
