# Installing the game the way Debian's own games are laid out: the program in bin/, the built content
# in share/lipstudio/ (found beside the program at run time), the desktop entry, the icon at the
# usual sizes, the AppStream metainfo and the man page; and a Debian package of all that by CPack.
include(GNUInstallDirs)

install(TARGETS lipstudio RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The content folder as the build left it, less the generator's bookkeeping.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lipstudio
        PATTERN "contact_sheet.png" EXCLUDE PATTERN "*.tmp" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/studio.lipstudio.LipStudio.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/studio.lipstudio.LipStudio.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/content/icons/lipstudio-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lipstudio.png)
endforeach()
# The man page, which the program writes each time it is linked (src/app/CMakeLists.txt).
install(FILES ${LIP_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_PACKAGE_NAME lipstudio)
set(CPACK_PACKAGE_VENDOR "Lip Studio")
set(CPACK_PACKAGE_CONTACT "Lip Studio <games@lipstudio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lipstudio)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_GENERATOR DEB)
include(CPack)
