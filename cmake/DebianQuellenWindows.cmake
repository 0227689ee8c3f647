# Debian builds fmt, CLI11, Boost and GoogleTest for Linux only. For Windows,
# fmt is used header-only, CLI11 and Boost's header libraries as they are, all
# from their Debian headers (copied or linked into the build, so that nothing
# else of /usr/include gets into a Windows build), and GoogleTest is compiled
# from Debian's source package googletest.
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

if(NOT IS_DIRECTORY /usr/include/boost)
  message(FATAL_ERROR "/usr/include/boost fehlt: scripts/install-cross-deps.sh installiert es")
endif()
file(CREATE_LINK /usr/include/boost ${mn_kopf}/boost SYMBOLIC)
add_library(mn_boost_header INTERFACE)
target_include_directories(mn_boost_header SYSTEM INTERFACE ${mn_kopf})
add_library(Boost::headers ALIAS mn_boost_header)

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
