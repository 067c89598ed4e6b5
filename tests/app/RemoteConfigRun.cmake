# The shipped game reads its remote configuration: run headless with a remote-config.json in
# the data directory and find its version in the analytics events; then point
# SIDEBRAWL_REMOTE_CONFIG at a FIFO and see the run go on with a clear error instead of
# waiting on it.
# Usage: cmake -DGAME=path/to/sidebrawl -DDATA=scratch/dir -P RemoteConfigRun.cmake

file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA}/remote ${DATA}/fifo)

file(WRITE ${DATA}/remote/remote-config.json "{\"v2_ConfigVersion\": {\"Version\": \"9.9.9\"}}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SIDEBRAWL_REMOTE_CONFIG
                        ${GAME} --headless --autoplay --levels 1 --data-dir ${DATA}/remote
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run with a remote configuration failed (${rc}):\n${out}")
endif()
file(READ ${DATA}/remote/analytics.jsonl events)
if(NOT events MATCHES "\"config_version\":\"9\\.9\\.9\"")
  message(FATAL_ERROR "no analytics event carries the remote version 9.9.9:\n${events}")
endif()

execute_process(COMMAND mkfifo ${DATA}/fifo/remote.fifo RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "mkfifo failed")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env SIDEBRAWL_REMOTE_CONFIG=${DATA}/fifo/remote.fifo
                        ${GAME} --headless --frames 120 --data-dir ${DATA}/fifo
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 60)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Remote config: [^\n]*remote.fifo is a FIFO, not a regular file; the fetch fails")
  message(FATAL_ERROR "the run with a FIFO as remote configuration did not refuse it (${rc}):\n${out}")
endif()
