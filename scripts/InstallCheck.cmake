# Installs a build to a fresh prefix outside the source and build trees and plays two levels
# with the installed program, from that prefix, with SIDEBRAWL_CONTENT_DIR unset: the program
# must find the content installed beside it.
#   cmake -DBUILD_DIR=<build folder> -P InstallCheck.cmake

if(NOT BUILD_DIR)
  message(FATAL_ERROR "InstallCheck: give -DBUILD_DIR=<build folder>")
endif()
set(temp "$ENV{TMPDIR}")
if(NOT temp)
  set(temp /tmp)
endif()
string(RANDOM LENGTH 10 suffix)
set(prefix "${temp}/sidebrawl-install-${suffix}")
file(REMOVE_RECURSE "${prefix}")

function(check_file path)
  if(NOT EXISTS "${prefix}/${path}")
    file(REMOVE_RECURSE "${prefix}")
    message(FATAL_ERROR "InstallCheck: ${path} was not installed")
  endif()
endfunction()

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "InstallCheck: cmake --install failed (${status}):\n${out}${err}")
endif()
file(REAL_PATH "${prefix}" real_prefix)
check_file(bin/sidebrawl)
check_file(share/sidebrawl/content/combat/hits.json)
check_file(share/applications/sidebrawl.desktop)
file(GLOB icons "${prefix}/share/icons/hicolor/*/apps/sidebrawl.png")
if(NOT icons)
  file(REMOVE_RECURSE "${prefix}")
  message(FATAL_ERROR "InstallCheck: no icon under share/icons/hicolor/<size>/apps")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SIDEBRAWL_CONTENT_DIR
                        "${prefix}/bin/sidebrawl" --headless --autoplay --levels 2 --data-dir "${prefix}/data"
                WORKING_DIRECTORY "${prefix}"
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${prefix}")
set(all "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "InstallCheck: the installed program exited ${status}:\n${all}")
endif()
if(NOT all MATCHES "content: ${real_prefix}/share/sidebrawl/content\n")
  message(FATAL_ERROR "InstallCheck: the installed program did not read the installed content:\n${all}")
endif()
if(NOT all MATCHES "autoplay: levels=2 won=2 lost=0")
  message(FATAL_ERROR "InstallCheck: the installed program did not win both levels:\n${all}")
endif()
message("InstallCheck: installed to ${prefix}, found its content and won both levels")
