# The WebAssembly build of the core for the web page (emcmake, see
# scripts/build-web.sh). The system's headers cannot go on the include path of
# a wasm compile, so the header-only libraries the core uses are reached
# through a folder that holds only them.
set(mn_fremd ${CMAKE_BINARY_DIR}/fremd/include)
file(MAKE_DIRECTORY ${mn_fremd})
foreach(lib fmt boost)
  if(NOT EXISTS ${mn_fremd}/${lib})
    file(CREATE_LINK /usr/include/${lib} ${mn_fremd}/${lib} SYMBOLIC)
  endif()
endforeach()

# fmt reads std::locale only for the "L" presentation, which no format string
# of the core uses; a fixed separator keeps std::locale, and with it every
# facet libc++ builds into it (about 80 KB of code), out of the module.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${mn_fremd})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY=1 FMT_STATIC_THOUSANDS_SEPARATOR='.')

add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE ${mn_fremd})
set(Boost_FOUND TRUE)

# The core reports errors by exceptions; wasm's own exception handling keeps
# the hot loops free of calls through JavaScript.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
