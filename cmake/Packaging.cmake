# The Debian packages, built by CPack: `cpack -G DEB` in the build folder gives
# two packages of one source, as Debian splits a program with and without its
# desktop, for the architecture the build targets:
#   mindestnetto-cli_<version>_<arch>.deb  the command line program (no Qt),
#   mindestnetto_<version>_<arch>.deb      the window, depending on the first.
# The install() rules put every file in one of the components `cli` and `fenster`.
set(CPACK_PACKAGE_NAME mindestnetto)
set(CPACK_PACKAGE_VENDOR "${MN_HERSTELLER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${MN_HERSTELLER} <${MN_KONTAKT}>")
if(MN_WEBSEITE)
  set(CPACK_PACKAGE_HOMEPAGE_URL "${MN_WEBSEITE}")
endif()
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debug information stays in the build folder.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli fenster)
set(CPACK_DEBIAN_PACKAGE_SOURCE mindestnetto)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE "${MN_DEB_ARCH}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MN_HERSTELLER} <${MN_KONTAKT}>")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies as dpkg-shlibdeps finds them in the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Each package's description: its own summary line, then the long text, which
# CPack indents. CPack puts the project's summary above every component's
# description unless it is CPack's default, so it is set to that.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(mn_deb_tabelle "Mindestnetto computes the table of minimum net amounts (Mindestnettotabelle)
that an employer tops up to in German partial retirement (Altersteilzeit):
for every 5-euro bracket of monthly gross pay and every wage-tax class, the
chosen percentage of the net pay under the rules of the chosen years
(2002 to 2010), to the cent. All texts of the program are German.")

set(CPACK_DEBIAN_CLI_PACKAGE_NAME mindestnetto-cli)
set(CPACK_DEBIAN_CLI_FILE_NAME "mindestnetto-cli_${PROJECT_VERSION}_${MN_DEB_ARCH}.deb")
set(CPACK_DEBIAN_CLI_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CLI_DESCRIPTION "minimum net amount table for German partial retirement (command line)
${mn_deb_tabelle}

This package holds the command line program mindestnetto-cli, which writes
the table as text, CSV or PDF, for servers and batch jobs: it needs no
display, Qt or printing system. The window is in the package mindestnetto.")

set(CPACK_DEBIAN_FENSTER_PACKAGE_NAME mindestnetto)
set(CPACK_DEBIAN_FENSTER_FILE_NAME "mindestnetto_${PROJECT_VERSION}_${MN_DEB_ARCH}.deb")
set(CPACK_DEBIAN_FENSTER_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_FENSTER_DESCRIPTION "minimum net amount table for German partial retirement (window)
${mn_deb_tabelle}

This package holds the window (mindestnetto), which shows the table, prints
it on the system's printers and saves it as PDF or CSV. It brings the
command line program with the package mindestnetto-cli.")
# The window, of the same version, needs the command line package.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_FENSTER_DEPENDS cli)
# The window prints with Liberation Sans, the font the layout measures with;
# Qt's dialogs speak German with Qt's translations.
set(CPACK_DEBIAN_FENSTER_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")

# Only what the installed programs need: no headers, libraries or tests.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/")
set(CPACK_SOURCE_GENERATOR "")
include(CPack)
