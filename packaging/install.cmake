# Installing the game the way Debian lays out its games: the program in games/, the built content in
# share/games/lipstudio/ (found beside the program at run time), the desktop entry, the icon at the
# usual sizes, the AppStream metainfo, the compressed man page, the copyright and the changelog; and
# two Debian packages of all that by CPack: lipstudio (the program) and lipstudio-data (the content,
# the same on every architecture).
#
# Every file installed is a source file or is made while the `lipstudio` target builds, so that
# building that target alone gives everything `cmake --install` installs.
include(GNUInstallDirs)

set(LIP_GAMES_BINDIR games)
set(LIP_GAMES_DATADIR ${CMAKE_INSTALL_DATADIR}/games/lipstudio)
set(LIP_APP_ID example.lipstudio.lipstudio)

install(TARGETS lipstudio RUNTIME DESTINATION ${LIP_GAMES_BINDIR} COMPONENT program)
# The content folder as the build left it, less the generator's bookkeeping and its notes.
install(DIRECTORY ${CMAKE_BINARY_DIR}/content/ DESTINATION ${LIP_GAMES_DATADIR} COMPONENT data
        PATTERN "contact_sheet.png" EXCLUDE PATTERN "*.tmp" EXCLUDE PATTERN "README.md" EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LIP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT program)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${LIP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/content/icons/lipstudio-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME lipstudio.png
          COMPONENT program)
endforeach()

# The man page, compressed, which the program writes right after it is linked (src/app).
set(lip_man_page ${CMAKE_BINARY_DIR}/lipstudio.6)
if(NOT CMAKE_CROSSCOMPILING)
  install(FILES ${lip_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
endif()

# The changelog, compressed the same way, beside the copyright in each package's documentation.
set(lip_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${lip_changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                   COMMAND gzip -9nc ${CMAKE_CURRENT_LIST_DIR}/changelog > ${lip_changelog}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
                   COMMENT "Compressing the changelog"
                   VERBATIM)
add_custom_target(package_docs DEPENDS ${lip_changelog})
add_dependencies(lipstudio package_docs)
foreach(component program data)
  if(component STREQUAL "program")
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/lipstudio)
  else()
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/lipstudio-data)
  endif()
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${lip_changelog} DESTINATION ${doc_dir}
          COMPONENT ${component})
endforeach()

# Screenshots for the AppStream metainfo, made by the game headless once it is built; they are
# published at the addresses the metainfo names (the homepage), not installed.
set(lip_shots ${CMAKE_BINARY_DIR}/screenshots)
set(lip_shot_files ${lip_shots}/selection.png ${lip_shots}/level.png ${lip_shots}/freestyle.png)
add_custom_command(OUTPUT ${lip_shot_files}
                   COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:lipstudio> -DOUT=${lip_shots}
                           -DSCRIPTS=${CMAKE_CURRENT_LIST_DIR}/screenshots -P
                           ${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake
                   DEPENDS lipstudio ${CMAKE_CURRENT_LIST_DIR}/screenshots.cmake
                           ${CMAKE_CURRENT_LIST_DIR}/screenshots/level.json
                   COMMENT "Taking the store's screenshots"
                   VERBATIM)
# Not part of the default build: taking them runs the program, which the run target builds, and they
# are not installed. scripts/package asks for them.
add_custom_target(screenshots DEPENDS ${lip_shot_files})

set(CPACK_PACKAGE_NAME lipstudio)
set(CPACK_PACKAGE_VENDOR "Lip Studio")
set(CPACK_PACKAGE_CONTACT "Lip Studio <games@lipstudio.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_INSTALL_DIRECTORY lipstudio)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lipstudio.example/)

set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME lipstudio)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "lipstudio-data (= ${PROJECT_VERSION}), fonts-dejavu-core")
# The share sheet opens the pictures folder with xdg-open; without it the game still says where the
# picture went.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_RECOMMENDS xdg-utils)
# The summary line of both is the project's description; these are the extended descriptions.
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "A portrait game about painting lipstick designs. Pick a category (galaxy,
nature, patterns, sweet) or the special levels, choose a level and a face,
and paint the design layer by layer with colours, glitters and patterns
until it is revealed; the finished look is photographed and can be shared.
.
Free style offers the whole palette, blush, eye shadow, stickers and
diamonds without levels, and a daily calendar pays coins that open more of
the palette. The game plays in a window with the mouse as the finger.")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME lipstudio-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "The pictures, sounds, scenes and level designs of Lip Studio, a portrait
game about painting lipstick designs layer by layer on a model's face.
.
This package holds the content, which is the same on every architecture;
the program is in the lipstudio package.")
include(CPack)
