# The Debian package (scripts/package builds it): `cpack -G DEB` in a build directory.
set(QUORVEX_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvex)
string(SUBSTRING ${QUORVEX_RELEASE_DATE} 0 4 QUORVEX_RELEASE_YEAR)
configure_file(${QUORVEX_PACKAGING}/copyright.in ${QUORVEX_GENERATED}/copyright @ONLY)
install(FILES ${QUORVEX_GENERATED}/copyright DESTINATION ${QUORVEX_DOCDIR})
# NEWS in the Debian changelog's format (packaging/release.cmake), compressed as Debian keeps
# it.
add_custom_command(OUTPUT ${QUORVEX_GENERATED}/changelog.gz
                   COMMAND gzip -9 -n -c ${QUORVEX_GENERATED}/changelog >
                           ${QUORVEX_GENERATED}/changelog.gz
                   DEPENDS ${QUORVEX_GENERATED}/changelog
                   COMMENT "Compressing the changelog")
add_custom_target(changelog ALL DEPENDS ${QUORVEX_GENERATED}/changelog.gz)
install(FILES ${QUORVEX_GENERATED}/changelog.gz DESTINATION ${QUORVEX_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "The Quorvex developers")
set(CPACK_PACKAGE_CONTACT "The Quorvex developers <${QUORVEX_BUG_REPORT_ADDRESS}>")
set(CPACK_PACKAGE_HOMEPAGE_URL ${QUORVEX_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "scientific calculator that solves step by step")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvex solves mathematical expressions step by step and shows every\n"
    "intermediate state beside the answer, in decimal (through a digit pattern\n"
    "or in scientific notation), hexadecimal, octal, quaternary or binary.\n"
    "It has 155 built-in functions, 65 constants, user variables, an expression\n"
    "log and graph runs over an x range with a value table and statistics.\n"
    "quorvex-cli solves the same expressions on the command line.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
