# The Debian package, built by CPack from the install rules: `cpack -G DEB` in a release tree
# writes flumo_<version>_<arch>.deb.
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

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
