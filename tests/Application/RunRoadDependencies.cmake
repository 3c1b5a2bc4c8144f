# The README's run road, checked on the build tree: scripts/run builds only the
# targets its build line names, and those must bring the program everything it
# reads at run time: the built-in template projects of the welcome page (written
# into the resources folder beside the program), the meshing module and the
# meshing process beside it. A fresh
# clone run that way would otherwise start with an empty Templates tab.
#
# -DBUILD_DIR=... -DMAKE_PROGRAM=... (ninja) -DRUN_SCRIPT=.../scripts/run
cmake_minimum_required(VERSION 3.22)

file(READ "${RUN_SCRIPT}" run)
if(NOT run MATCHES "scripts/build\"?[ \t]+([^\n]+)")
  message(FATAL_ERROR "${RUN_SCRIPT} has no scripts/build line naming its targets")
endif()
separate_arguments(targets UNIX_COMMAND "${CMAKE_MATCH_1}")
if(NOT targets)
  message(FATAL_ERROR "${RUN_SCRIPT} builds no named target (it would build everything)")
endif()
list(JOIN targets " " named)

# Every command a build of those targets runs, whether or not it is due.
execute_process(COMMAND "${MAKE_PROGRAM}" -C "${BUILD_DIR}" -t commands ${targets}
                OUTPUT_VARIABLE commands ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${MAKE_PROGRAM} -t commands ${targets} failed: ${errors}")
endif()

set(faults "")
# The template projects go where the program looks for them: "Templates" in
# the resources folder beside bin/.
string(FIND "${commands}" "keld-gen-templates ${BUILD_DIR}/Resources/Templates" at)
if(at LESS 0)
  list(APPEND faults "building ${named} does not write the template projects into ${BUILD_DIR}/Resources/Templates")
endif()
string(FIND "${commands}" "lib/libkeld_gmsh.so" at)
if(at LESS 0)
  list(APPEND faults "building ${named} does not link the meshing module lib/libkeld_gmsh.so")
endif()
string(FIND "${commands}" "lib/keld-mesher" at)
if(at LESS 0)
  list(APPEND faults "building ${named} does not link the meshing process lib/keld-mesher")
endif()
# And the built tree holds the four templates the welcome page lists.
file(GLOB built "${BUILD_DIR}/Resources/Templates/*.keld")
list(LENGTH built count)
if(NOT count EQUAL 4)
  list(APPEND faults "${BUILD_DIR}/Resources/Templates holds ${count} template projects, not 4")
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The run road gives an incomplete program:\n  ${text}")
endif()
message(STATUS "scripts/run builds ${named}: templates and meshing module included, ${count} templates built")
