# Cross-building for 64-bit ARM Linux (arm64) with Debian's cross compiler and its multiarch
# arm64 libraries: Qt, GoogleTest and Benchmark as qt6-base-dev:arm64 and friends put them under
# /usr/lib/aarch64-linux-gnu (tools/install_deps.sh --arm64). Programs and tests run on this
# machine under qemu-user, named on the command line, so no binfmt registration is needed; the
# emulator's arm64 loader finds the multiarch libraries itself.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/qemu-aarch64-static)

# Only arm64 libraries, headers and packages; programs (moc, rcc, msgfmt) are this machine's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
# pkg-config, which Qt's own packages use for some of theirs, reads the arm64 files too.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

# moc, rcc and uic come from the host's Qt, which must be the same version.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The Debian package is arm64's, whatever this machine's dpkg runs on.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
