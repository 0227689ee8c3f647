# Debian builds fmt, CLI11 and GoogleTest for Linux only. For Windows, fmt is
# used header-only and CLI11 as it is, both from their Debian headers (copied,
# so that nothing else of /usr/include gets into a Windows build), and
# GoogleTest is compiled from Debian's source package googletest.
set(mn_kopf ${CMAKE_BINARY_DIR}/debian-include)
foreach(dir fmt CLI)
  if(NOT IS_DIRECTORY /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} fehlt: scripts/install-cross-deps.sh installiert es")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${mn_kopf})
endforeach()

add_library(mn_fmt_header INTERFACE)
target_include_directories(mn_fmt_header SYSTEM INTERFACE ${mn_kopf})
target_compile_definitions(mn_fmt_header INTERFACE FMT_HEADER_ONLY=1)
add_library(fmt::fmt ALIAS mn_fmt_header)

add_library(mn_cli11_header INTERFACE)
target_include_directories(mn_cli11_header SYSTEM INTERFACE ${mn_kopf})
add_library(CLI11::CLI11 ALIAS mn_cli11_header)

if(MN_WITH_TESTS)
  if(NOT EXISTS /usr/src/googletest/CMakeLists.txt)
    message(FATAL_ERROR "/usr/src/googletest fehlt: scripts/install-cross-deps.sh installiert es")
  endif()
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
