# `cpack` in a build tree makes a Debian package of what `cmake --install` installs, under /usr,
# with the shared libraries it needs found by dpkg-shlibdeps and the program stripped of its
# symbols and debugging information.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME reelhue)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Video colour editor for phones and tablets, in a desktop window")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The project's own mail address, the one feedback goes to.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Reelhue developers <feedback@reelhue.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
