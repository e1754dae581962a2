# Runs one MPI job in a fresh working directory and checks how it ended:
#   cmake -DMPIEXEC=<launcher> -DNPFLAG=<flag> -DNP=<n> -DPROG=<program>
#         [-DARGS=a%%b%%...] -DWORKDIR=<dir> -DEXPECT=pass|fail
#         [-DTEXTS=t1%%t2%%...] [-DABSENT=t1%%...] -P run_job.cmake
# Every text of TEXTS must appear (literally) in the job's output or error
# stream, none of ABSENT may; EXPECT=fail requires a non-zero status.
foreach(v MPIEXEC NP PROG WORKDIR EXPECT)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "run_job.cmake: ${v} not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORKDIR}")
file(MAKE_DIRECTORY "${WORKDIR}")

set(args)
if(DEFINED ARGS AND NOT ARGS STREQUAL "")
  string(REPLACE "%%" ";" args "${ARGS}")
endif()

execute_process(COMMAND ${MPIEXEC} ${NPFLAG} ${NP} ${PROG} ${args}
                WORKING_DIRECTORY "${WORKDIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 50)
set(all "${out}\n${err}")
message(STATUS "status: ${rc}\n--- stdout ---\n${out}\n--- stderr ---\n${err}")

if(NOT rc MATCHES "^[0-9]+$")
  message(FATAL_ERROR "the job did not end by itself: ${rc}")
endif()
if(EXPECT STREQUAL "pass" AND NOT rc EQUAL 0)
  message(FATAL_ERROR "the job failed with status ${rc}")
endif()
if(EXPECT STREQUAL "fail" AND rc EQUAL 0)
  message(FATAL_ERROR "the job succeeded, a failure was expected")
endif()

if(DEFINED TEXTS AND NOT TEXTS STREQUAL "")
  string(REPLACE "%%" ";" texts "${TEXTS}")
  foreach(t IN LISTS texts)
    string(FIND "${all}" "${t}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "missing from the output: '${t}'")
    endif()
  endforeach()
endif()
if(DEFINED ABSENT AND NOT ABSENT STREQUAL "")
  string(REPLACE "%%" ";" texts "${ABSENT}")
  foreach(t IN LISTS texts)
    string(FIND "${all}" "${t}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "unexpected in the output: '${t}'")
    endif()
  endforeach()
endif()
