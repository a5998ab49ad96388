# The store's screenshots, taken by the game headless at the phone's shape on a fresh data folder
# with no house ads: the main selection, the first galaxy level entered from its grid, free style.
#   cmake -DPROGRAM=<lipstudio> -DOUT=<folder> -DSCRIPTS=<folder of the scripts> -P screenshots.cmake
file(REMOVE_RECURSE ${OUT}/run)
file(MAKE_DIRECTORY ${OUT}/run)
file(WRITE ${OUT}/run/no_ads.json "{\"adFill\": \"none\"}\n")
set(common --headless --no-sound --screen 720x1280 --remote ${OUT}/run/no_ads.json)
# Each on a data folder of its own: every one is a new player's first start.
function(shot name)
  execute_process(COMMAND ${PROGRAM} ${common} --data-dir ${OUT}/run/${name}/data --cache-dir
                          ${OUT}/run/${name}/cache --state-dir ${OUT}/run/${name}/state ${ARGN} --screenshot ${OUT}/${name}.png RESULT_VARIABLE rc
                  OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0 OR NOT EXISTS ${OUT}/${name}.png)
    message(FATAL_ERROR "screenshot ${name}: the game ended with ${rc}\n${out}")
  endif()
endfunction()
shot(selection --scene "03 ScreenSelection" --frames 120)
shot(level --script ${SCRIPTS}/level.json)
shot(freestyle --scene "06 FreeHand" --frames 120)
file(REMOVE_RECURSE ${OUT}/run)
