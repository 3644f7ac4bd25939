#!/bin/bash
# Builds Qt for 64-bit Windows (MinGW-w64, posix threads) from Debian's own
# qt6-base source, with this machine's Qt as the host tools, and GoogleTest for
# the tests from the sources Debian's googletest package ships.
#
# The source comes through apt with a private source list and a private list
# folder: the machine's apt configuration stays as it is. The result goes to
# a cache folder keyed by the source version and is reused when present.
#
#   tools/release/build_qt_windows.sh            build or reuse; prints the prefix last
#   FLUMO_QT_JOBS=2 FLUMO_QT_CACHE=/var/cache/flumo/qt-windows (defaults); the build runs at nice 10
set -euo pipefail

cache_root=${FLUMO_QT_CACHE:-/var/cache/flumo/qt-windows}
jobs=${FLUMO_QT_JOBS:-2}
start=$(date +%s)
toolchain=$(cd "$(dirname "$0")/../.." && pwd)/cmake/mingw-w64-x86_64.cmake

say() { printf 'build_qt_windows: %s\n' "$*"; }
elapsed() { echo $(($(date +%s) - start)); }

# The host Qt gives the tools (moc, rcc, uic) and must match the source.
host_version=$(dpkg-query -W -f '${Version}' qt6-base-dev-tools 2>/dev/null || true)
if [ -z "$host_version" ]; then
    say "qt6-base-dev-tools is not installed (tools/install_deps.sh)"
    exit 1
fi

# GoogleTest: a few files, built whenever its cache folder is missing.
gtest_version=$(dpkg-query -W -f '${Version}' googletest 2>/dev/null || true)
if [ -z "$gtest_version" ]; then
    say "googletest is not installed (tools/install_deps.sh)"
    exit 1
fi
gtest_prefix=$cache_root/googletest-$gtest_version
if [ ! -f "$gtest_prefix/.complete" ]; then
    say "building GoogleTest $gtest_version"
    gtest_build=$cache_root/work-googletest-$gtest_version
    rm -rf "$gtest_build"
    cmake -G Ninja -S /usr/src/googletest -B "$gtest_build" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$gtest_prefix" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DBUILD_SHARED_LIBS=OFF -Dgtest_disable_pthreads=OFF >/dev/null
    nice -n 10 cmake --build "$gtest_build" --parallel "$jobs" >/dev/null
    cmake --install "$gtest_build" >/dev/null
    touch "$gtest_prefix/.complete"
    rm -rf "$gtest_build"
fi

prefix=$cache_root/$host_version
if [ -f "$prefix/.complete" ]; then
    say "reusing $prefix ($(elapsed) s)"
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
work=$cache_root/work-$host_version
mkdir -p "$work"
# One build at a time in the work folder; a second run waits for the first and then reuses it.
exec 9>"$work/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    say "reusing $prefix, built meanwhile ($(elapsed) s)"
    echo "$prefix"
    exit 0
fi
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$work/src"

# deb-src for bookworm main from the mirror the machine already uses.
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    grep -oE 'https?://[^ ]+/debian/?( |$)' | head -n 1 | tr -d ' ' || true)
mirror=${mirror:-http://deb.debian.org/debian}
printf 'deb-src %s bookworm main\n' "$mirror" >"$apt_dir/sources.list"

apt_opts=(
    -o "Dir::Etc::sourcelist=$apt_dir/sources.list"
    -o "Dir::Etc::sourceparts=-"
    -o "Dir::State::Lists=$apt_dir/lists"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Get::List-Cleanup=0"
)
mkdir -p "$apt_dir/cache/archives/partial"

src_dir=$(find "$work/src" -maxdepth 1 -type d -name 'qtbase*' | head -n 1)
if [ -z "$src_dir" ]; then
    say "fetching qt6-base=$host_version source from $mirror"
    apt-get "${apt_opts[@]}" update >/dev/null
    (cd "$work/src" &&
        apt-get "${apt_opts[@]}" source --download-only "qt6-base=$host_version" >/dev/null)
    dsc=$(find "$work/src" -maxdepth 1 -name 'qt6-base_*.dsc' | head -n 1)
    (cd "$work/src" && dpkg-source --no-check -x "$(basename "$dsc")" qtbase >/dev/null)
    src_dir=$work/src/qtbase
fi

# Qt 6.4.2 keeps the dynamic OpenGL switch on when OpenGL is off and then fails to compile the
# windows platform plugin; its software-OpenGL test only means something with OpenGL.
sed -i 's/^#if QT_CONFIG(dynamicgl)$/#if QT_CONFIG(dynamicgl) \&\& QT_CONFIG(opengl)/' \
    "$src_dir/src/plugins/platforms/windows/qwindowswindow.cpp"
# Nor does it build the DirectWrite font database without Direct2D, which the plugin then asks
# for; the plugin's GDI font database serves the game.
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
    "$src_dir/src/plugins/platforms/windows/qwindowsintegration.cpp"

build_dir=$work/build
mkdir -p "$build_dir"
cd "$build_dir"
if [ ! -f build.ninja ]; then
    say "configuring in $build_dir"
    cmake -G Ninja "$src_dir" \
        -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_SYSTEM_NAME=Windows \
        -DCMAKE_SYSTEM_PROCESSOR=AMD64 \
        -DCMAKE_C_COMPILER=x86_64-w64-mingw32-gcc-posix \
        -DCMAKE_CXX_COMPILER=x86_64-w64-mingw32-g++-posix \
        -DCMAKE_RC_COMPILER=x86_64-w64-mingw32-windres \
        -DCMAKE_FIND_ROOT_PATH=/usr/x86_64-w64-mingw32 \
        -DCMAKE_FIND_ROOT_PATH_MODE_PROGRAM=NEVER \
        -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=ONLY \
        -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=ONLY \
        -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=ONLY \
        -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DBUILD_SHARED_LIBS=ON \
        -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_tabletevent=OFF \
        -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF \
        -DFEATURE_png=ON -DFEATURE_system_png=OFF -DFEATURE_system_zlib=OFF \
        -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON \
        -DFEATURE_freetype=OFF -DFEATURE_fontconfig=OFF \
        -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF \
        -DFEATURE_zstd=OFF \
        >configure.log 2>&1 || {
        say "configure failed, see $build_dir/configure.log"
        rm -f build.ninja
        exit 1
    }
    say "configured ($(elapsed) s)"
fi

say "building with $jobs jobs (an interrupted build goes on where it stopped)"
nice -n 10 cmake --build . --parallel "$jobs" >build.log 2>&1 || {
    say "build failed, see $build_dir/build.log"
    exit 1
}
cmake --install . >install.log 2>&1
touch "$prefix/.complete"
say "built $prefix in $(elapsed) s"
echo "$prefix"
