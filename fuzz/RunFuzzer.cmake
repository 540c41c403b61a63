# Runs one libFuzzer program for a bounded time over a fresh copy of its seed corpus.
# cmake -DFUZZER=<program> -DSEEDS=<seed folder> -DWORK=<work folder> -DSECONDS=<n> -P RunFuzzer.cmake
# The copy is <WORK>/corpus (new inputs land there). A crashing input is kept as <WORK>/crash-<hash>
# (also leak-, timeout-, oom-), and the run fails.
foreach(var FUZZER SEEDS WORK SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunFuzzer.cmake: ${var} is not set")
  endif()
endforeach()
get_filename_component(FUZZER ${FUZZER} ABSOLUTE)
get_filename_component(WORK ${WORK} ABSOLUTE)
if(NOT EXISTS ${FUZZER})
  message(FATAL_ERROR "${FUZZER} is not built")
endif()

file(REMOVE_RECURSE ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/corpus)
file(GLOB seeds ${SEEDS}/*)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)

# The targets' scratch files go into a temporary folder of this run, in memory when the system has
# /dev/shm (the readers' writers flush every file to disk, which would slow the runs down several
# times), removed after the run even when the target stopped at a crash.
if(IS_DIRECTORY /dev/shm)
  set(tmp_parent /dev/shm)
else()
  set(tmp_parent ${WORK})
endif()
string(RANDOM LENGTH 12 tag)
get_filename_component(target_name ${FUZZER} NAME)
set(tmp ${tmp_parent}/terrava-${target_name}-${tag})
file(MAKE_DIRECTORY ${tmp})
set(ENV{TMPDIR} ${tmp})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -rss_limit_mb=2048 -timeout=30 -max_len=8192
          -print_final_stats=1 -artifact_prefix=${WORK}/ ${WORK}/corpus
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE result)
file(REMOVE_RECURSE ${tmp})
if(NOT result EQUAL 0)
  file(GLOB artifacts ${WORK}/crash-* ${WORK}/leak-* ${WORK}/timeout-* ${WORK}/oom-*)
  message(FATAL_ERROR "${FUZZER} failed (${result}); inputs kept: ${artifacts}")
endif()
