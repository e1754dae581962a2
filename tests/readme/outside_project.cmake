# cmake -DTREE=<source tree> -DDIR=<tests/readme> -DWORK=<empty folder> -DGENERATOR=<g> -P outside_project.cmake
# Configures the README's outside project (outside.cmake as its CMakeLists.txt,
# my_ea.cpp, and the tree as its subfolder vy), as a user would.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
configure_file(${DIR}/outside.cmake ${WORK}/CMakeLists.txt COPYONLY)
configure_file(${DIR}/my_ea.cpp ${WORK}/my_ea.cpp COPYONLY)
file(CREATE_LINK ${TREE} ${WORK}/vy SYMBOLIC)
execute_process(COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${WORK} -B ${WORK}/build
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the outside project does not configure (status ${status}):\n${out}\n${err}")
endif()
# The project leaves VY_BUILD_TESTS unset: the tests must be off by default.
if(NOT EXISTS ${WORK}/build/vy/evolution OR EXISTS ${WORK}/build/vy/tests)
  message(FATAL_ERROR "the outside project configured, but not with the libraries alone:\n${out}")
endif()
# The outer project chose no build type: the tree must not choose one for it.
file(STRINGS ${WORK}/build/CMakeCache.txt build_type REGEX "^CMAKE_BUILD_TYPE:")
if(NOT build_type MATCHES "^CMAKE_BUILD_TYPE:[A-Z]*=$")
  message(FATAL_ERROR "the tree set the outside project's build type: ${build_type}")
endif()
# Nor its warning flags: they would reach the outer project's own targets.
file(GLOB_RECURSE flag_files ${WORK}/build/CMakeFiles/my_ea.dir/flags.make ${WORK}/build/build.ninja)
foreach(f ${flag_files})
  file(STRINGS ${f} flags REGEX "FLAGS = .*-Wextra")
  if(flags)
    message(FATAL_ERROR "the tree's warning flags reach the outside project (${f}): ${flags}")
  endif()
endforeach()
