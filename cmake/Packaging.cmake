# The Debian package, built by CPack: `cpack -G DEB` in the build folder gives
# mindestnetto_<version>_<arch>.deb for the architecture the build targets.
set(CPACK_PACKAGE_NAME mindestnetto)
set(CPACK_PACKAGE_VENDOR "${MN_HERSTELLER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${MN_HERSTELLER} <${MN_KONTAKT}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "minimum net amount table for German partial retirement")
if(MN_WEBSEITE)
  set(CPACK_PACKAGE_HOMEPAGE_URL "${MN_WEBSEITE}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build folder.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME mindestnetto)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${MN_DEB_ARCH}")
set(CPACK_DEBIAN_FILE_NAME "mindestnetto_${PROJECT_VERSION}_${MN_DEB_ARCH}.deb")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MN_HERSTELLER} <${MN_KONTAKT}>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The long description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Mindestnetto computes the table of minimum net amounts (Mindestnettotabelle)
that an employer tops up to in German partial retirement (Altersteilzeit):
for every 5-euro bracket of monthly gross pay and every wage-tax class, the
chosen percentage of the net pay under the rules of the chosen years
(2002 to 2010), to the cent.

The package holds the window (mindestnetto), which shows the table and
prints it on the system's printers, and the command line program
mindestnetto-cli, which writes the same table as text, CSV or PDF. All texts of
the program are German.")
# Dependencies as dpkg-shlibdeps finds them in the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window prints with Liberation Sans, the font the layout measures with;
# Qt's dialogs speak German with Qt's translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Only what the installed programs need: no headers, libraries or tests.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
