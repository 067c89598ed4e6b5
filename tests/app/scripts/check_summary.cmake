# Checks a run's summary file: it parses, it holds every key of the summary schema, and
# its "log.errors" is 0. With SECOND set, the two summaries must also be equal apart from
# "wallSeconds".
#   cmake -DSUMMARY=s.json [-DSECOND=t.json] -P check_summary.cmake
if(NOT EXISTS "${SUMMARY}")
  message(FATAL_ERROR "no summary at ${SUMMARY}")
endif()
file(READ "${SUMMARY}" first)

set(keys
  seed levels won lost frames gameSeconds wallSeconds stopReason
  "hero hits" "hero kills" "hero deaths" "hero revives" "hero hitsTaken" "hero damageTaken"
  "hero damageDealt" "hero healed" skills reactions "counterAttacks started" "counterAttacks blocked"
  "enemies spawned" "enemies killed" "enemies byPreset" "stages started" "stages completed"
  "waves started" "waves completed" "projectiles fired" "projectiles hit" "loot dropped" "loot picked"
  "weapons picked" "weapons dropped" "weapons shots" "weapons pickedByEnemies" "weapons droppedByEnemies"
  "weapons shotsByPreset" screens "log errors" "log warnings")
foreach(key IN LISTS keys)
  string(REPLACE " " ";" path "${key}")
  string(JSON value ERROR_VARIABLE missing GET "${first}" ${path})
  if(missing)
    message(FATAL_ERROR "${SUMMARY}: the key '${key}' is missing: ${missing}")
  endif()
endforeach()
string(JSON errors GET "${first}" log errors)
if(NOT errors EQUAL 0)
  message(FATAL_ERROR "${SUMMARY}: log.errors is ${errors}, expected 0")
endif()

if(SECOND)
  file(READ "${SECOND}" second)
  string(JSON first REMOVE "${first}" wallSeconds)
  string(JSON second REMOVE "${second}" wallSeconds)
  string(JSON same EQUAL "${first}" "${second}")
  if(NOT same)
    message(FATAL_ERROR "the summaries differ beyond wallSeconds:\n${first}\n---\n${second}")
  endif()
endif()
message(STATUS "${SUMMARY}: every key present, log.errors 0")
