# Every skill of the hero's loadout is used when the scripted player plays with every skill
# of the skill tree owned: the saved data gets the levels through the program's own
# --skill-levels, then three seeded levels are played. The loadout is what the program
# prints ("hero skills: ..." each time the hero's skills are set up), so a skill that joins
# the loadout joins the check; each must be counted at least once under the summary's
# "skills".
#   cmake -DGAME=sidebrawl -DDATA=dir -P loadout_used.cmake
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${GAME}" --data-dir "${DATA}" --skill-levels all=1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "skill levels saved in ")
  message(FATAL_ERROR "--skill-levels all=1 failed (${status}):\n${out}${err}")
endif()
message(STATUS "${out}")

execute_process(COMMAND "${GAME}" --headless --autoplay --levels 3 --seed 7 --data-dir "${DATA}"
                        --summary "${DATA}/s.json"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the autoplay run failed (${status}):\n${err}")
endif()

string(REGEX MATCHALL "hero skills: [^\n]*" lines "${out}")
set(loadout "")
foreach(line IN LISTS lines)
  string(REPLACE "hero skills: " "" names "${line}")
  string(REPLACE " " ";" names "${names}")
  list(APPEND loadout ${names})
endforeach()
list(REMOVE_DUPLICATES loadout)
list(LENGTH loadout count)
if(count LESS 2)
  message(FATAL_ERROR "the run printed no loadout beyond '${loadout}'")
endif()

file(READ "${DATA}/s.json" summary)
set(unused "")
foreach(skill IN LISTS loadout)
  string(JSON uses ERROR_VARIABLE missing GET "${summary}" skills "${skill}")
  if(missing OR uses LESS 1)
    list(APPEND unused "${skill}")
  endif()
endforeach()
string(JSON used GET "${summary}" skills)
if(unused)
  message(FATAL_ERROR "skills of the loadout never used: ${unused}\nloadout: ${loadout}\nskills: ${used}")
endif()
message(STATUS "every skill of the loadout was used: ${used}")
