# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu and the
# arm64 multiarch packages (libraries in /usr/lib/aarch64-linux-gnu). Qt's
# code generators (moc, uic, rcc) are the amd64 ones. Programs run under
# qemu-user, also the test discovery of CTest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Libraries and headers only of the target; programs (moc) of the host.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

find_program(MN_QEMU qemu-aarch64 NO_CMAKE_FIND_ROOT_PATH)
if(MN_QEMU)
  # The loader and C library of the arm64 packages (root /), not the cross
  # toolchain's copy: mixing the two hangs the first thread start. Pointer
  # authentication (the hardening's branch protection) with qemu's cheap
  # implementation-defined cipher: its QARMA emulation made a table ten times
  # slower.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MN_QEMU} -cpu max,pauth-impdef=on -L /)
endif()

# Qt finds its host tools (Qt6CoreTools, Qt6WidgetsTools) in the amd64 tree.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
