# The Debian architecture of the target (amd64, arm64, ...), for the package
# name and dpkg-buildflags. Asked of dpkg-architecture with the compiler's own
# target triplet, so a cross build names its target, not the build machine.
if(NOT DEFINED MN_DEB_ARCH)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -dumpmachine
                  OUTPUT_VARIABLE triplet OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  find_program(MN_DPKG_ARCHITECTURE dpkg-architecture)
  set(arch "")
  if(MN_DPKG_ARCHITECTURE AND triplet)
    execute_process(COMMAND ${MN_DPKG_ARCHITECTURE} -t${triplet} -qDEB_HOST_ARCH
                    OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT arch)
    if(NOT MN_DPKG_ARCHITECTURE)
      message(NOTICE "dpkg-architecture fehlt (dpkg-dev): Debian-Architektur aus dem Prozessor ${CMAKE_SYSTEM_PROCESSOR}")
    endif()
    if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
      set(arch amd64)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
      set(arch arm64)
    else()
      set(arch ${CMAKE_SYSTEM_PROCESSOR})
    endif()
  endif()
  set(MN_DEB_ARCH ${arch} CACHE STRING "Debian architecture of the target")
endif()
