#!/bin/sh
# Runs a Windows program under Wine for ctest, in a Wine prefix of the build folder's own
# (created on first use), with no display needed for what has none: no Mono or Gecko set-up
# dialog, no debug chatter.
set -eu
build=${FLUMO_WINE_BUILD:-$(pwd)}
while [ ! -f "$build/CMakeCache.txt" ] && [ "$build" != / ]; do
    build=$(dirname "$build")
done
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# The DLLs of the Qt the build uses and of the compiler's runtime, found where they lie.
qt=$(sed -n 's/^FLUMO_QT_WINDOWS:PATH=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
WINEPATH="Z:$qt/bin;Z:$runtime;Z:/usr/x86_64-w64-mingw32/lib${WINEPATH:+;$WINEPATH}"
export WINEPATH
# Wine keeps the Unix side's QT_ variables from Windows programs, since they are meant for the
# Linux Qt, and passes on WINEQT_... as QT_...: the tests' settings (QT_QPA_PLATFORM) reach the
# programs that way.
for variable in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$variable=$(printenv "$variable")"
done
exec wine "$@"
