# Installing the program as a desktop program and packing it as a Debian package.
include(GNUInstallDirs)

set(PELORIN_APP_ID am.varkemo.Pelorin)
set(PELORIN_DATA_DIR ${CMAKE_INSTALL_DATADIR}/pelorin)
set(desktop_dir ${CMAKE_SOURCE_DIR}/src/res/desktop)

if(TARGET pelorin)
    target_compile_definitions(pelorin PRIVATE
        PELORIN_VERSION="${PROJECT_VERSION}"
        PELORIN_APP_ID="${PELORIN_APP_ID}")
    install(TARGETS pelorin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The program looks for its report windows in ../lib/pelorin.
    install(TARGETS pelorin-reportwindows LIBRARY DESTINATION lib/pelorin)
endif()
# The regional office's collector lies beside the program.
if(TARGET pelorin-collect)
    install(TARGETS pelorin-collect RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# The user's settings are kept under the program's id.
target_compile_definitions(pelorin_main PRIVATE PELORIN_APP_ID="${PELORIN_APP_ID}")

# The program finds both beside itself or in ../share/pelorin.
install(FILES ${PELORIN_TEMPLATE_FILE} ${CMAKE_SOURCE_DIR}/src/res/help.htm DESTINATION ${PELORIN_DATA_DIR})

install(FILES ${desktop_dir}/${PELORIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${PELORIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${desktop_dir}/${PELORIN_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${PELORIN_APP_ID}.xml)
install(DIRECTORY ${desktop_dir}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME pelorin)
set(CPACK_PACKAGE_VENDOR Varkemo)
set(PELORIN_PACKAGE_CONTACT "Varkemo project <varkemo@example.org>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_PACKAGE_CONTACT ${PELORIN_PACKAGE_CONTACT})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "School register: classes, students and their results (Armenian)")
set(CPACK_PACKAGE_DESCRIPTION "Varkemo (pelorin) is a desktop data-entry program with which one school\n\
records its classes, its students and their results per subject, with an\n\
Armenian user interface. Each school's data are kept in one school file (.dprc).\n\
pelorin-collect gathers the school files of a region, or of the country, into\n\
one SQLite or PostgreSQL database for the education offices.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked, but needed: the Armenian font of every window, Qt's display plugins, and the
# spreadsheet library that the export loads when it first writes a workbook.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, qt6-qpa-plugins, libxlsxwriter4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
