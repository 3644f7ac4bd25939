# Cross-building for 64-bit Windows with Debian's MinGW-w64 (posix thread model, so that C++
# threads and the runtime match the Qt built by tools/release/build_qt_windows.sh). Programs run under
# Wine, in a prefix of the build folder's own (cmake/wine_run.sh).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine_run.sh)

# Qt and GoogleTest for Windows from tools/release/build_qt_windows.sh: the cache folder of the host Qt's
# version (the tools must match), unless FLUMO_QT_WINDOWS names another.
if(NOT FLUMO_QT_WINDOWS AND DEFINED ENV{FLUMO_QT_WINDOWS})
    set(FLUMO_QT_WINDOWS $ENV{FLUMO_QT_WINDOWS})
endif()
set(flumo_windows_cache /var/cache/flumo/qt-windows)
if(NOT FLUMO_QT_WINDOWS)
    execute_process(COMMAND dpkg-query -W -f=\${Version} qt6-base-dev-tools
                    OUTPUT_VARIABLE flumo_host_qt ERROR_QUIET)
    if(flumo_host_qt AND EXISTS ${flumo_windows_cache}/${flumo_host_qt}/.complete)
        set(FLUMO_QT_WINDOWS ${flumo_windows_cache}/${flumo_host_qt})
    endif()
endif()
file(GLOB flumo_googletest LIST_DIRECTORIES true ${flumo_windows_cache}/googletest-*)
set(FLUMO_QT_WINDOWS "${FLUMO_QT_WINDOWS}" CACHE PATH "Qt built for Windows")
list(APPEND CMAKE_FIND_ROOT_PATH ${FLUMO_QT_WINDOWS} ${flumo_googletest})
list(APPEND CMAKE_PREFIX_PATH ${FLUMO_QT_WINDOWS} ${flumo_googletest})
# moc, rcc and uic come from the host's Qt.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
# -O2 as Debian builds its packages: MinGW's g++ 12 at -O3 inlines std::string's operator+ into a
# memcpy it wrongly calls overlapping (-Wrestrict, GCC bug 105651), which the warnings-as-errors
# build then refuses.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for the optimised build")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for the optimised build")
