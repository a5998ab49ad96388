# The browser build (the `web` preset, through emscripten): the same game, drawn on a canvas with
# WebGL, its frames driven by the browser, its data folder in the browser's storage. The site it
# makes, build/web/site, is served as plain files by any static web server.
set(LIP_WEB_CONTENT_DIR "${CMAKE_SOURCE_DIR}/build/release/content"
    CACHE PATH "The content a native build generated, packaged for the browser")
set(LIP_WEB_SITE "${CMAKE_BINARY_DIR}/site")
# The content the first screen does not need, in packages the page fetches after it (in this
# order; web/page.js lists the same names): "package:folder:folder..." (or a file). A scene after the first
# screen waits until all of them are in.
set(LIP_WEB_LATER
    "levels-galaxy:03 Level/galaxy" "play:GamePlay:bg" "music:music/play.wav:music/free.wav"
    "levels-nature:03 Level/nature"
    "levels-patterns:03 Level/patterns" "levels-sweet:03 Level/sweet" "levels-Special:03 Level/Special"
    "levels-SS:03 Level/SS" "minigames:02 Wash:07 WipeOff:08 Doodle:09 Practice")
set(LIP_WEB_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH "Where DejaVu Sans is found at build time")

# Exceptions are caught as on the desktop (a bad scene file is a log line, not an abort).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Its standard library has coroutines under std::experimental only, which the compiler warns about.
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(lip_web_package target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${LIP_WEB_SITE} SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=5242880
    -sFORCE_FILESYSTEM=1
    -sEXIT_RUNTIME=0
    -sMIN_WEBGL_VERSION=1
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,callMain,ccall]
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
    -lidbfs.js
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "--js-library=${CMAKE_SOURCE_DIR}/web/library_lipstudio.js")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${CMAKE_SOURCE_DIR}/web/pre.js ${CMAKE_SOURCE_DIR}/web/library_lipstudio.js ${CMAKE_SOURCE_DIR}/web/library_funcs.json)

  # The content in packages: what the first screen needs (with the fonts) before the game starts;
  # the rest (LIP_WEB_LATER) in packages the page fetches once the first screen shows
  # (web/page.js). The generator's contact sheet is a preview for its developers, not content.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(packager ${Python3_EXECUTABLE} ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
  file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${LIP_WEB_CONTENT_DIR}/*)
  set(later_excludes)
  set(package_outputs ${LIP_WEB_SITE}/content.data)
  foreach(entry ${LIP_WEB_LATER})
    string(REPLACE ":" ";" parts "${entry}")
    list(POP_FRONT parts package)
    set(preloads)
    foreach(folder ${parts})
      list(APPEND preloads "${LIP_WEB_CONTENT_DIR}/${folder}@/content/${folder}")
      # An entry is a folder, or one file when it ends in an extension (the long music pieces).
      if(folder MATCHES "\\.[a-z0-9]+$")
        list(APPEND later_excludes "${LIP_WEB_CONTENT_DIR}/${folder}")
      else()
        list(APPEND later_excludes "${LIP_WEB_CONTENT_DIR}/${folder}/*")
      endif()
    endforeach()
    add_custom_command(
      OUTPUT ${LIP_WEB_SITE}/${package}.data ${LIP_WEB_SITE}/${package}.js
      COMMAND ${CMAKE_COMMAND} -E make_directory ${LIP_WEB_SITE}
      COMMAND ${packager} ${LIP_WEB_SITE}/${package}.data --preload ${preloads}
              --js-output=${LIP_WEB_SITE}/${package}.js --no-node
      DEPENDS ${content_files}
      COMMENT "web: packaging ${package}"
      VERBATIM)
    list(APPEND package_outputs ${LIP_WEB_SITE}/${package}.data)
  endforeach()
  add_custom_command(
    OUTPUT ${LIP_WEB_SITE}/content.data ${LIP_WEB_SITE}/content.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LIP_WEB_SITE}
    COMMAND ${packager} ${LIP_WEB_SITE}/content.data
            --preload "${LIP_WEB_CONTENT_DIR}@/content"
            "${LIP_WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
            "${LIP_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
            --exclude ${later_excludes} "${LIP_WEB_CONTENT_DIR}/contact_sheet.png"
            --js-output=${LIP_WEB_SITE}/content.js --no-node
    DEPENDS ${content_files}
    COMMENT "web: packaging the content of the first screen"
    VERBATIM)
  add_custom_target(web_content DEPENDS ${package_outputs})

  # The page and what makes it installable.
  set(page_files index.html page.js manifest.webmanifest)
  set(page_outputs)
  foreach(f ${page_files})
    add_custom_command(OUTPUT ${LIP_WEB_SITE}/${f}
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${f} ${LIP_WEB_SITE}/${f}
                       DEPENDS ${CMAKE_SOURCE_DIR}/web/${f} VERBATIM)
    list(APPEND page_outputs ${LIP_WEB_SITE}/${f})
  endforeach()
  add_custom_target(web_page DEPENDS ${page_outputs})
  add_dependencies(${target} web_content web_page)
  # The service worker lists every file of the finished site, so it is written last (each build).
  add_custom_target(web_site ALL
                    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/web/make_site.py ${LIP_WEB_SITE}
                            ${CMAKE_SOURCE_DIR}/web ${LIP_WEB_CONTENT_DIR}
                    COMMENT "web: the service worker and the icons" VERBATIM)
  add_dependencies(web_site ${target})
endfunction()
