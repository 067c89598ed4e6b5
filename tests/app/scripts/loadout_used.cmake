# Every skill of the hero's loadout is used when the scripted player plays with every skill
# of the skill tree owned: the saved data gets the levels through the program's own
# --skill-levels, then three seeded levels are played, once per seed of SEEDS, each from
# fresh saved data. The loadout is what the program prints ("hero skills: ..." each time
# the hero's skills are set up), so a skill that joins the loadout joins the check; each
# must be counted at least once under "skills" in the summary of one of the runs (three
# levels meet about seventeen enemies; one run alone can leave a skill without its moment).
#   cmake -DGAME=sidebrawl -DDATA=dir [-DSEEDS=7;8] -P loadout_used.cmake
if(NOT SEEDS)
  set(SEEDS 7 8)
endif()
set(loadout "")
set(summaries "")
foreach(seed IN LISTS SEEDS)
  set(dir "${DATA}/seed-${seed}")
  file(REMOVE_RECURSE "${dir}")
  execute_process(COMMAND "${GAME}" --data-dir "${dir}" --skill-levels all=1
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT out MATCHES "skill levels saved in ")
    message(FATAL_ERROR "--skill-levels all=1 failed (${status}):\n${out}${err}")
  endif()

  execute_process(COMMAND "${GAME}" --headless --autoplay --levels 3 --seed ${seed} --data-dir "${dir}"
                          --summary "${dir}/s.json"
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the autoplay run with seed ${seed} failed (${status}):\n${err}")
  endif()

  string(REGEX MATCHALL "hero skills: [^\n]*" lines "${out}")
  foreach(line IN LISTS lines)
    string(REPLACE "hero skills: " "" names "${line}")
    string(REPLACE " " ";" names "${names}")
    list(APPEND loadout ${names})
  endforeach()
  file(READ "${dir}/s.json" summary)
  string(JSON used GET "${summary}" skills)
  message(STATUS "seed ${seed}: ${used}")
  list(APPEND summaries "${dir}/s.json")
endforeach()

list(REMOVE_DUPLICATES loadout)
list(LENGTH loadout count)
if(count LESS 2)
  message(FATAL_ERROR "the runs printed no loadout beyond '${loadout}'")
endif()

set(unused "")
foreach(skill IN LISTS loadout)
  set(total 0)
  foreach(file IN LISTS summaries)
    file(READ "${file}" summary)
    string(JSON uses ERROR_VARIABLE missing GET "${summary}" skills "${skill}")
    if(NOT missing)
      math(EXPR total "${total} + ${uses}")
    endif()
  endforeach()
  if(total LESS 1)
    list(APPEND unused "${skill}")
  endif()
endforeach()
if(unused)
  message(FATAL_ERROR "skills of the loadout never used in the runs of seeds ${SEEDS}: ${unused}\nloadout: ${loadout}")
endif()
message(STATUS "every skill of the loadout was used in the runs of seeds ${SEEDS}")
