# The Debian package talvanie-tools_<version>_amd64.deb, made by
# `cpack -G DEB` from the install rules; its library dependencies are
# computed by dpkg-shlibdeps from the installed programs, never listed by
# hand. The windows' fonts are built into the programs (window_support), so
# the package needs no font package either.
# The package's copyright file: the tools' own licence, the credit the
# postal data's licence asks for, the fonts built into the programs.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/talvanie-tools)

set(CPACK_PACKAGE_NAME talvanie-tools)
set(CPACK_PACKAGE_VENDOR "Talvanie")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Outils Talvanie : codes postaux (dravin) et calcul de délais (delai)")
set(CPACK_PACKAGE_DESCRIPTION "dravin lists the French communes whose postal code or name begins with what is typed, delai computes deadlines over the French public holidays; with delai-cli and dravin-cli.")
set(CPACK_PACKAGE_CONTACT "Talvanie tools <outils@talvanie.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_GENERATOR DEB)
include(CPack)
