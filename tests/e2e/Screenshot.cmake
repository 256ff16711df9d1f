# A short run with --screenshot (offscreen GL when there is no display) exits 0 and writes a PNG.
# PRELOAD: libraries to keep loaded until exit (sanitizer builds: the ASan runtime first, then the
# GL driver, so a leak report can name the driver's modules); SUPPRESSIONS: LeakSanitizer's.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(env "")
if(PRELOAD)
  string(REPLACE "|" " " preload "${PRELOAD}")
  list(APPEND env "LD_PRELOAD=${preload}")
endif()
if(SUPPRESSIONS)
  list(APPEND env "LSAN_OPTIONS=suppressions=${SUPPRESSIONS}:print_suppressions=1")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${env}
                        ${MILESTONES} --data-dir ${OUT}/data --frames 30 --screenshot ${OUT}/shot.png
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the --screenshot run failed with status ${rc}:\n${err}")
endif()
if(NOT EXISTS ${OUT}/shot.png)
  message(FATAL_ERROR "--screenshot ${OUT}/shot.png: no file was written")
endif()
