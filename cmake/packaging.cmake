# The Debian package, built by CPack from the install rules: `cpack -G DEB` in a release tree
# writes flumo_<version>+deb<release>_<arch>.deb (tools/package.sh does it with Debian's flags).
set(CPACK_PACKAGE_NAME flumo)
set(CPACK_PACKAGE_VENDOR "The FLUMO developers")
set(CPACK_PACKAGE_CONTACT "The FLUMO developers <developers@flumogame.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/flumogame/flumo)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time card game of the Spit family")
# The long description as Debian shows it: lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION [[
FLUMO is a card game for the desktop in which you race the computer to get
rid of your cards onto two shared centre piles. Play the front card of one of
your columns onto a centre card one rank above or below it, Ace and King
counting as neighbours; when nobody can move, spit a fresh card from each
draw pile. The computer plays on a timer that gets faster with every level.]])
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

# The package's version names the Debian release it was built on and for, as backports do:
# 1.0.0+deb12 on Debian 12, 1.0.0+deb13 on 13, so that the two can sit side by side. The release
# is the major number of /etc/debian_version; testing and unstable ("forky/sid") take the number
# of the release in the making. -DFLUMO_DEBIAN_RELEASE=<number> names it; on a system that is not
# Debian the version is the game's own. The game's version stays 1.0.0 everywhere else.
set(FLUMO_DEBIAN_RELEASE "" CACHE STRING "Debian release of the package's version (default: this system's)")
set(debian_release "${FLUMO_DEBIAN_RELEASE}")
if(NOT debian_release AND EXISTS /etc/os-release AND EXISTS /etc/debian_version)
    file(STRINGS /etc/os-release os_id REGEX "^ID=")
    file(STRINGS /etc/debian_version debian_version LIMIT_COUNT 1)
    set(releases_in_the_making trixie 13 forky 14 duke 15)
    if(NOT os_id STREQUAL "ID=debian")
        # Derivatives carry Debian's file but not its releases.
    elseif(debian_version MATCHES "^([0-9]+)")
        set(debian_release ${CMAKE_MATCH_1})
    elseif(debian_version MATCHES "^([a-z]+)/sid$")
        list(FIND releases_in_the_making ${CMAKE_MATCH_1} at)
        if(at GREATER_EQUAL 0)
            math(EXPR at "${at} + 1")
            list(GET releases_in_the_making ${at} debian_release)
        endif()
    endif()
endif()
if(debian_release)
    set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION}+deb${debian_release})
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
