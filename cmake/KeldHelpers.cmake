# Helpers for the folders' object libraries and the Qt Test executables.

set_property(GLOBAL PROPERTY KELD_MODULES "")
set_property(GLOBAL PROPERTY KELD_TEST_NAMES "")
set_property(GLOBAL PROPERTY KELD_CORE_LIBS "")
set_property(GLOBAL PROPERTY KELD_MODEL_MODULES "")
set_property(GLOBAL PROPERTY KELD_MODEL_OBJECTS "")
set_property(GLOBAL PROPERTY KELD_MODEL_OBJECT_TARGETS "")

# Precompiled headers. keld_pch serves the folders' object libraries (KELD_USE_PCH). The test
# executables share headers of their own (KELD_USE_TEST_PCH). keld_test_pch, built with the flags
# of the tests that link keld_core, holds <QTest> and the Qt and VTK headers those tests reach
# through the program's headers (cmake/keld_test_core_pch.h); keld_test_plain_pch, with the flags
# of the tests that do not (without Qt Widgets), holds just <QTest>, which every test includes
# anyway and which alone costs some five CPU seconds to parse.
function(keld_setup_pch)
  if(KELD_USE_PCH)
    add_library(keld_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp")
    target_link_libraries(keld_pch PUBLIC keld_deps)
    target_precompile_headers(keld_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/keld_pch.h")
    keld_library_debug_info(keld_pch)
  endif()
  if(KELD_USE_TEST_PCH)
    add_library(keld_test_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp")
    target_link_libraries(keld_test_pch PUBLIC keld_deps Qt5::Test)
    target_precompile_headers(keld_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/keld_test_core_pch.h")
    add_library(keld_test_plain_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp")
    target_link_libraries(keld_test_plain_pch PUBLIC Qt5::Test)
    target_precompile_headers(keld_test_plain_pch PRIVATE "${PROJECT_SOURCE_DIR}/cmake/keld_test_pch.h")
    set_target_properties(keld_test_pch keld_test_plain_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  keld_test_debug_info(keld_test_pch)
  keld_test_debug_info(keld_test_plain_pch)
  keld_test_optimization(keld_test_pch)
  keld_test_optimization(keld_test_plain_pch)
endfunction()

# moc of the test programs runs without the include folders (cmake/keld-test-moc.in): it reads
# every header a test source reaches, for macros, about 0.3 s of processor time a source (over
# three minutes of processor time in a cold build), and makes the same output without them. A
# test class declares its slots and signals with Qt's macros alone: a macro of a header of ours
# in a test class's declaration would go unseen by moc. KELD_TEST_MOC_INCLUDES=ON gives moc the
# include folders again.
option(KELD_TEST_MOC_INCLUDES "Run moc of the test programs with their include folders" OFF)
set(KELD_TEST_MOC "")
if(NOT KELD_TEST_MOC_INCLUDES AND TARGET Qt5::moc AND CMAKE_HOST_UNIX)
  get_target_property(KELD_QT_MOC Qt5::moc IMPORTED_LOCATION)
  if(KELD_QT_MOC)
    set(KELD_TEST_MOC "${CMAKE_BINARY_DIR}/keld-test-moc")
    configure_file("${PROJECT_SOURCE_DIR}/cmake/keld-test-moc.in" "${KELD_TEST_MOC}" @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endif()
# The link of a test program of a batch of test objects: a hard link to the batch's program.
set(KELD_TEST_LINK "${CMAKE_BINARY_DIR}/keld-test-link")
configure_file("${PROJECT_SOURCE_DIR}/cmake/keld-test-link.in" "${KELD_TEST_LINK}" COPYONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
function(keld_test_moc target)
  if(KELD_TEST_MOC)
    set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE "${KELD_TEST_MOC}")
  endif()
endfunction()

# Test objects carry line tables only, unless KELD_TEST_FULL_DEBUG_INFO is on (the later -g1
# overrides the build type's -g). The tests' precompiled headers get the same, so they match.
function(keld_test_debug_info target)
  if(TARGET ${target} AND NOT KELD_TEST_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -g1)
  endif()
endfunction()

# Test objects are optimised at KELD_TEST_OPTIMIZATION (-Og unless set) where the build type
# optimises at all. A test's own code is glue around the code under test, which keld_core
# brings optimised as the program runs it; test objects are most of a cold build, and one
# compiles about a quarter faster at -O1 than at -O2 and about a tenth faster again at -Og, which
# leaves out the passes that cost compile time and buy a glue layer little. -O0 does not pay:
# the test objects compile 8% faster (385 -> 353 s of processor time), but the tests then take
# 56 s more processor time (1,244 -> 1,300 s), half of it in the prediction library's tests,
# whose own loops compute the reference values, and the rest spread over the window tests.
# The tests' precompiled headers get the same level, since a header precompiled at another
# level is not loaded.
set(KELD_TEST_OPTIMIZATION "-Og" CACHE STRING "Optimisation flag of the test objects (empty: the build type's)")
function(keld_test_optimization target)
  if(TARGET ${target} AND KELD_TEST_OPTIMIZATION)
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release,MinSizeRel>:${KELD_TEST_OPTIMIZATION}>)
  endif()
endfunction()

# The program's own objects (the folders' object libraries, the libraries beside them and the
# generators' libraries) carry line tables only too, unless KELD_FULL_DEBUG_INFO is on. Only
# where the build type asks for debug information: a release build stays without.
# keld_pch gets the same, so that the folders can load it.
function(keld_library_debug_info target)
  if(NOT KELD_FULL_DEBUG_INFO AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Debug>:-g1>)
  endif()
endfunction()

# Unity (jumbo) builds: a folder's sources are compiled a batch at a time, each batch one
# translation unit, so that the Qt, VTK and OpenCASCADE headers they share are parsed once a
# batch instead of once a file. KELD_UNITY_BATCH is the number of sources a batch holds: with
# 32 in place of 8 keld_core and what it links compile in 396 s of processor time against 481
# (16: 420 s), the longest batch (the processor window's) in 24 s against 17, and the sanitizer
# sub-build, which takes the same number, in 503 s against 524. A change to one source then
# recompiles a batch of up to 32.
option(KELD_UNITY_BUILD "Compile the folders' sources in batches (unity builds)" ON)
set(KELD_UNITY_BATCH 32 CACHE STRING "Sources per unity batch of the program's folders")
function(keld_unity target batch)
  if(KELD_UNITY_BUILD)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  endif()
endfunction()

# keld_add_module(<name> [MODEL] SOURCES <files...> [LIBS <libs...>])
# Adds the object library of one folder; keld_core gathers all of them. LIBS are
# libraries only this folder's sources use (beyond keld_deps): the folder compiles
# against them and keld_core links them, without every other target seeing them.
# MODEL marks the library as part of the model (the document, its objects, layers, undo,
# prediction and rigging, below the windows), which keld_model gathers as well: the model half
# of a folder that holds windows too (every library of a model folder is marked by
# keld_add_model_folder).
function(keld_add_module name)
  cmake_parse_arguments(ARG "MODEL" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    return()
  endif()
  set(target keld_${name})
  add_library(${target} OBJECT ${ARG_SOURCES})
  keld_library_debug_info(${target})
  keld_unity(${target} ${KELD_UNITY_BATCH})
  target_link_libraries(${target} PUBLIC keld_deps keld_prediction keld_fos keld_brawn)
  if(ARG_LIBS)
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY KELD_CORE_LIBS ${ARG_LIBS})
    set_property(TARGET ${target} PROPERTY KELD_MODULE_LIBS ${ARG_LIBS})
  endif()
  # A folder built with OpenMP defines _OPENMP, which the shared header was not
  # built with: GCC would pass it over with a warning for every file.
  keld_links_openmp(openmp ${ARG_LIBS})
  if(KELD_USE_PCH AND NOT openmp)
    target_precompile_headers(${target} REUSE_FROM keld_pch)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELD_MODULES ${target})
  if(ARG_MODEL)
    set_property(GLOBAL APPEND PROPERTY KELD_MODEL_MODULES ${target})
  endif()
endfunction()

# keld_add_model_folder(<folder>)
# Adds the folder (add_subdirectory) and marks every object library it adds as the model's.
function(keld_add_model_folder folder)
  get_property(before GLOBAL PROPERTY KELD_MODULES)
  add_subdirectory(${folder})
  get_property(after GLOBAL PROPERTY KELD_MODULES)
  foreach(m IN LISTS after)
    if(NOT m IN_LIST before)
      get_property(model GLOBAL PROPERTY KELD_MODEL_MODULES)
      if(NOT m IN_LIST model)
        set_property(GLOBAL APPEND PROPERTY KELD_MODEL_MODULES ${m})
      endif()
    endif()
  endforeach()
endfunction()

# keld_add_core_objects(<name> [MODEL] <object files...>)
# Links object files made by custom commands of the calling folder (such as
# rcc's two-pass resources) into keld_core, and with MODEL into keld_model too.
function(keld_add_core_objects name)
  cmake_parse_arguments(ARG "MODEL" "" "" ${ARGN})
  add_custom_target(${name} DEPENDS ${ARG_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY KELD_CORE_OBJECTS ${ARG_UNPARSED_ARGUMENTS})
  set_property(GLOBAL APPEND PROPERTY KELD_CORE_OBJECT_TARGETS ${name})
  if(ARG_MODEL)
    set_property(GLOBAL APPEND PROPERTY KELD_MODEL_OBJECTS ${ARG_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY KELD_MODEL_OBJECT_TARGETS ${name})
  endif()
endfunction()

# keld_add_modules_library(<name> <modules property> <objects property> <object targets property>)
# The shared library <name> of the object libraries named in the global <modules property> and
# the generated objects in <objects property>, built after the targets in <object targets
# property> and the modules keld_core loads at run time (from its own folder: not linked), into
# lib/; keld_core and keld_model are made so. Its one source of its own (cmake/pch_stub.cpp, an
# empty translation unit) has nothing to moc: the objects were moc'ed where each folder compiled
# them.
function(keld_add_modules_library name modules_property objects_property object_targets_property)
  get_property(modules GLOBAL PROPERTY ${modules_property})
  get_property(objects GLOBAL PROPERTY ${objects_property})
  foreach(m IN LISTS modules)
    list(APPEND objects $<TARGET_OBJECTS:${m}>)
  endforeach()
  add_library(${name} SHARED ${objects} "${PROJECT_SOURCE_DIR}/cmake/pch_stub.cpp")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                           LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib")
  keld_library_debug_info(${name})
  target_link_libraries(${name} PUBLIC keld_deps keld_prediction keld_fos keld_brawn)
  get_property(object_targets GLOBAL PROPERTY ${object_targets_property})
  if(object_targets)
    add_dependencies(${name} ${object_targets})
  endif()
  get_property(runtime_modules GLOBAL PROPERTY KELD_CORE_RUNTIME_MODULES)
  if(runtime_modules)
    add_dependencies(${name} ${runtime_modules})
  endif()
endfunction()

# Creates the shared library keld_core from every module added so far.
function(keld_finish_core)
  keld_add_modules_library(keld_core KELD_MODULES KELD_CORE_OBJECTS KELD_CORE_OBJECT_TARGETS)
  get_property(core_libs GLOBAL PROPERTY KELD_CORE_LIBS)
  if(core_libs)
    target_link_libraries(keld_core PRIVATE ${core_libs})
  endif()
  keld_finish_model()
endfunction()

# The model alone: the object libraries (and generated objects) marked MODEL, the same objects
# keld_core holds, as a shared library of their own that is linked with every symbol resolved
# (-Wl,--no-undefined), so that a call of the model into a window class fails its link. A test
# that links keld_model in place of keld_core builds, saves, undoes and predicts a project with
# no window code in the program (tests/Project/tst_model_only.cpp).
option(KELD_MODEL_LIBRARY "Build keld_model, the model's objects linked without the windows" ON)
function(keld_finish_model)
  if(NOT KELD_MODEL_LIBRARY)
    return()
  endif()
  keld_add_modules_library(keld_model KELD_MODEL_MODULES KELD_MODEL_OBJECTS KELD_MODEL_OBJECT_TARGETS)
  target_link_options(keld_model PRIVATE -Wl,--no-undefined)
  get_property(modules GLOBAL PROPERTY KELD_MODEL_MODULES)
  foreach(m IN LISTS modules)
    get_property(libs TARGET ${m} PROPERTY KELD_MODULE_LIBS)
    if(libs)
      target_link_libraries(keld_model PRIVATE ${libs})
    endif()
  endforeach()
endfunction()

# keld_links_openmp(<out> <libs...>)
# Whether linking <libs> brings OpenMP's compile flags. They define _OPENMP, and GCC refuses a
# precompiled header made without it (and parses the header instead, slowly).
function(keld_links_openmp out)
  set(found OFF)
  set(seen "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending lib)
    # $<LINK_ONLY:...> entries (a static library's private links) bring no flags.
    if(lib MATCHES "^\\$<" OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    if(lib STREQUAL "OpenMP::OpenMP_CXX")
      set(found ON)
      break()
    endif()
    if(TARGET ${lib})
      get_target_property(deps ${lib} INTERFACE_LINK_LIBRARIES)
      if(deps)
        list(APPEND pending ${deps})
      endif()
    endif()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The ctest COST of the longer tests (tests/TestCosts.txt: "<test> <seconds>" a line), so that a
# fresh clone, which has no record of an earlier run, starts the longest tests first as a build
# folder's later runs do. keld_apply_test_costs() gives every test of the calling folder named
# there its cost: test properties are set in the folder that added the test.
function(keld_apply_test_costs)
  get_property(loaded GLOBAL PROPERTY KELD_TEST_COSTS_LOADED)
  if(NOT loaded)
    set_property(GLOBAL PROPERTY KELD_TEST_COSTS_LOADED ON)
    set(file "${PROJECT_SOURCE_DIR}/tests/TestCosts.txt")
    set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    file(STRINGS "${file}" lines REGEX "^[A-Za-z0-9_]+ [0-9]+$")
    foreach(line IN LISTS lines)
      string(REPLACE " " ";" fields "${line}")
      list(GET fields 0 test)
      list(GET fields 1 seconds)
      set_property(GLOBAL PROPERTY KELD_TEST_COST_${test} ${seconds})
    endforeach()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_property(cost GLOBAL PROPERTY KELD_TEST_COST_${test})
    if(cost)
      set_tests_properties(${test} PROPERTIES COST ${cost})
    endif()
  endforeach()
endfunction()

# keld_register_test(<name> <program> <labels>)
# Registers the ctest run <name> of the test program <program>.
function(keld_register_test name program labels)
  get_property(costs_scheduled DIRECTORY PROPERTY KELD_TEST_COSTS_SCHEDULED)
  if(NOT costs_scheduled)
    set_property(DIRECTORY PROPERTY KELD_TEST_COSTS_SCHEDULED ON)
    # After the folder's CMakeLists.txt, once all its tests are added.
    cmake_language(DEFER CALL keld_apply_test_costs)
  endif()
  if("gui" IN_LIST labels)
    # Each window test gets an X server of its own (scripts/with-xvfb): tests that share one
    # take each other's focus and activation when they run side by side.
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" "${PROJECT_SOURCE_DIR}/scripts/with-xvfb"
      $<TARGET_FILE:${program}>)
  else()
    # scripts/in-test-home empties the test's HOME again once it passed.
    add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" $<TARGET_FILE:${program}>)
  endif()
  set_property(GLOBAL APPEND PROPERTY KELD_TEST_NAMES ${name})
endfunction()

# keld_add_test(<name> SOURCES <files...> [LABELS <labels...>] [LIBS <libs...>] [NO_CORE | MODEL_ONLY]
#               [TREE_PATHS] [MULTISAMPLED])
# One Qt Test executable, registered with ctest. Tests labelled gui run on an X server of
# their own; the others use the offscreen platform.
# Every test gets its own HOME and XDG folders inside the build tree.
# MODEL_ONLY links keld_model (the model without the windows) in place of keld_core.
# TREE_PATHS defines KELD_SOURCE_DIR and KELD_BINARY_DIR, the checkout's and the build's
# absolute folders, for a test that reads files of the source tree. Only such tests get them:
# an absolute folder in the command line makes the object differ from checkout to checkout,
# so that ccache cannot hand a fresh clone or worktree what another one compiled.
function(keld_add_test name)
  cmake_parse_arguments(ARG "NO_CORE;MODEL_ONLY;TREE_PATHS;MULTISAMPLED" "TIMEOUT" "SOURCES;LABELS;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  keld_test_moc(${name})
  keld_test_debug_info(${name})
  keld_test_optimization(${name})
  if(ARG_NO_CORE)
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
  elseif(ARG_MODEL_ONLY)
    target_link_libraries(${name} PRIVATE keld_model Qt5::Test ${ARG_LIBS})
  else()
    target_link_libraries(${name} PRIVATE keld_core Qt5::Test ${ARG_LIBS})
  endif()
  if(KELD_USE_TEST_PCH)
    keld_links_openmp(openmp ${ARG_LIBS})
  endif()
  if(KELD_USE_TEST_PCH AND NOT openmp)
    if(ARG_NO_CORE)
      target_precompile_headers(${name} REUSE_FROM keld_test_plain_pch)
    else()
      target_precompile_headers(${name} REUSE_FROM keld_test_pch)
    endif()
    # moc's collected output is mostly an empty file: loading the header would cost more than
    # it saves there.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp"
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  if(ARG_TREE_PATHS)
    target_compile_definitions(${name} PRIVATE
      KELD_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
      KELD_BINARY_DIR="${PROJECT_BINARY_DIR}")
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  keld_register_test(${name} ${name} "${ARG_LABELS}")
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  set(env
    "HOME=${home}"
    "XDG_CONFIG_HOME=${home}/.config"
    "XDG_DATA_HOME=${home}/.local/share"
    "XDG_CACHE_HOME=${home}/.cache"
    "XDG_RUNTIME_DIR=${home}/runtime"
    "TMPDIR=${home}/tmp"
    "KELD_TEST_HOME=${home}"
    # Windows are drawn by Mesa's software rasteriser, which by default hands each frame to a
    # thread per core. ctest already runs a test per core: with one drawing thread a window
    # test spends about a fifth less CPU time for the same pictures.
    "LP_NUM_THREADS=1"
    # The rasteriser's compiled shaders are the same for every window test: one cache for all
    # of them spares each test compiling them again (Mesa's cache takes concurrent writers).
    "MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/test-home/.mesa-shader-cache"
    # The product line's loudspeaker data, generated once a run for the tests that install it
    # as a step towards their subject (tests/SharedSpeakerData.h): about 900 MB and several
    # seconds of processor time each time it is made. The run's test homes go at its start,
    # and the cache with them.
    "KELD_TEST_SPEAKER_DATA_CACHE=${CMAKE_BINARY_DIR}/test-home/.speaker-data-cache")
  if(NOT "gui" IN_LIST ARG_LABELS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The software rasteriser shades every sample of a multisampled view: without multisampling
  # (Interfaces/QelViewSampling.cpp) a window test spends about a third of the CPU time.
  # MULTISAMPLED keeps the program's anti-aliasing for a test that reads thin lines and text
  # out of the rendered picture.
  if(NOT ARG_MULTISAMPLED)
    list(APPEND env "KELD_VIEW_SAMPLES=0")
  endif()
  set(timeout 300)
  if(ARG_TIMEOUT)
    set(timeout ${ARG_TIMEOUT})
  endif()
  # scripts/in-test-home prints the stacks of a test still running half a minute before this
  # limit, and stops it: ctest's own stop leaves a hung test's log without a word of where it hung.
  list(APPEND env "KELD_TEST_TIMEOUT=${timeout}")
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${env}"
    LABELS "${ARG_LABELS}"
    TIMEOUT ${timeout}
    FIXTURES_REQUIRED keld_test_home)
  keld_test_batch_candidate(${name} "${ARG_SOURCES}")
endfunction()

# keld_add_test_run(<name> <test> ENVIRONMENT <variables...>)
# Registers <name> with ctest as one more run of the program of <test> (made by keld_add_test
# in the same folder), with <variables> added to the environment and a HOME of its own: the
# same test program under other settings (a screen's pixel ratio) is compiled and linked once.
function(keld_add_test_run name test)
  cmake_parse_arguments(ARG "" "" "ENVIRONMENT" ${ARGN})
  get_test_property(${test} LABELS labels)
  get_test_property(${test} TIMEOUT timeout)
  get_test_property(${test} ENVIRONMENT test_env)
  if(NOT labels)
    set(labels "")
  endif()
  keld_register_test(${name} ${test} "${labels}")
  set(env "")
  foreach(entry IN LISTS test_env)
    string(REGEX REPLACE "/test-home/${test}(/|$)" "/test-home/${name}\\1" entry "${entry}")
    list(APPEND env "${entry}")
  endforeach()
  # scripts/in-test-home logs the processor time under the run's name, not the program's.
  list(APPEND env "KELD_TEST_NAME=${name}" ${ARG_ENVIRONMENT})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${env}"
    LABELS "${labels}"
    TIMEOUT ${timeout}
    FIXTURES_REQUIRED keld_test_home)
endfunction()

# Test objects in batches. A folder's test programs, compiled one source each, parse the same
# Qt, VTK and OpenCASCADE headers again and again: most of a cold build. With KELD_TEST_BATCH
# above 1 (and unity builds on), the tests of a folder that are built alike (the same
# libraries, definitions, options, forms and dependencies, and one source named after the test
# holding a QTEST_* entry point and no main of its own) are compiled KELD_TEST_BATCH sources to
# a translation unit. The batch's objects are linked into one program, and each test's program
# is a hard link to it that runs its own entry point (tests/KeldTestBatch.h); its name, its
# ctest entry and what it runs stay as they were. The
# sources of a batch share one translation unit, so the names a test source keeps to itself
# (anonymous namespaces, static functions, file-scope constants and usings) must differ from
# those of the other tests of its folder: -DKELD_TEST_BATCH=1000 puts a whole folder in one
# batch to check. Sixteen sources to a batch compile in about a quarter less processor time than
# eight: the headers outside the precompiled one (the program's own, VTK's, the forms') and the
# Qt templates every test instantiates are parsed and compiled once for twice the tests; 32
# another 8% less than sixteen (43 batches in place of 54: 348 -> 321 s of processor time), and
# the programs start in the same time (503 programs listing their cases: 79.2 s either way),
# though the test folder takes 1.7 GB in place of 1.2. A change to one test source then
# recompiles a batch of up to 32.
set(KELD_TEST_BATCH 32 CACHE STRING "Test sources per batch of test objects (1: each test alone)")

function(keld_test_batch_candidate name sources)
  if(NOT KELD_UNITY_BUILD OR KELD_TEST_BATCH LESS 2)
    return()
  endif()
  set(cpp "")
  set(others "")
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE)
    if(source MATCHES "\\.(cpp|cxx|cc)$")
      list(APPEND cpp "${path}")
    else()
      list(APPEND others "${path}")
    endif()
  endforeach()
  list(LENGTH cpp count)
  if(NOT count EQUAL 1)
    return()
  endif()
  get_filename_component(stem "${cpp}" NAME_WE)
  if(NOT stem STREQUAL name)
    return()
  endif()
  file(READ "${cpp}" text)
  # KELD_VTK_WIDGET_TEST_MAIN (tests/Interfaces/ModelViewTestAccess.h) is a QTEST_MAIN that sets
  # the views' surface format first.
  if(NOT text MATCHES "(QTEST_(MAIN|GUILESS_MAIN|APPLESS_MAIN)|KELD_VTK_WIDGET_TEST_MAIN)\\("
     OR text MATCHES "int[ \t]+main[ \t]*\\(")
    return()
  endif()
  set_property(TARGET ${name} PROPERTY KELD_BATCH_SOURCE "${cpp}")
  set_property(TARGET ${name} PROPERTY KELD_BATCH_OTHER_SOURCES "${others}")
  set_property(DIRECTORY APPEND PROPERTY KELD_BATCH_CANDIDATES ${name})
  get_property(scheduled DIRECTORY PROPERTY KELD_BATCH_SCHEDULED)
  if(NOT scheduled)
    set_property(DIRECTORY PROPERTY KELD_BATCH_SCHEDULED ON)
    # After the folder's CMakeLists.txt, so that what it sets on its tests counts.
    cmake_language(DEFER CALL keld_batch_tests)
  endif()
endfunction()

# The properties two tests must share to be compiled in one batch. Their dependencies
# (add_dependencies: forms or programs made first) need not be the same: a batch waits for
# those of all its tests.
set(KELD_BATCH_PROPERTIES LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES INCLUDE_DIRECTORIES
  AUTOMOC AUTOUIC AUTORCC AUTOUIC_SEARCH_PATHS PRECOMPILE_HEADERS_REUSE_FROM LINK_OPTIONS)

function(keld_batch_tests)
  get_property(candidates DIRECTORY PROPERTY KELD_BATCH_CANDIDATES)
  set(groups "")
  foreach(test IN LISTS candidates)
    set(signature "")
    foreach(property IN LISTS KELD_BATCH_PROPERTIES)
      get_target_property(value ${test} ${property})
      string(APPEND signature "${property}=${value}|")
    endforeach()
    string(MD5 group "${signature}")
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(members_${group} "")
    endif()
    list(APPEND members_${group} ${test})
  endforeach()
  file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
  string(MAKE_C_IDENTIFIER "${folder}" folder)
  set(index 0)
  foreach(group IN LISTS groups)
    set(members ${members_${group}})
    while(members)
      list(LENGTH members left)
      if(left LESS 2)
        break()
      endif()
      # A last test that would be left alone joins the batch before it: a translation unit
      # of its own costs more than one source more in a batch.
      set(size ${KELD_TEST_BATCH})
      math(EXPR after "${left} - ${KELD_TEST_BATCH}")
      if(after EQUAL 1)
        math(EXPR size "${KELD_TEST_BATCH} + 1")
      endif()
      set(batch "")
      foreach(i RANGE 1 ${size})
        if(NOT members)
          break()
        endif()
        list(POP_FRONT members test)
        list(APPEND batch ${test})
      endforeach()
      keld_make_test_batch(keld_tests_${folder}_${index} "${batch}")
      math(EXPR index "${index} + 1")
    endwhile()
  endforeach()
endfunction()

function(keld_make_test_batch target tests)
  list(GET tests 0 first)
  set(sources "")
  foreach(test IN LISTS tests)
    get_target_property(source ${test} KELD_BATCH_SOURCE)
    get_target_property(others ${test} KELD_BATCH_OTHER_SOURCES)
    list(APPEND sources "${source}" ${others})
  endforeach()
  list(REMOVE_DUPLICATES sources)
  add_library(${target} OBJECT ${sources})
  keld_test_moc(${target})
  get_target_property(libraries ${first} LINK_LIBRARIES)
  target_link_libraries(${target} PRIVATE ${libraries})
  foreach(property COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FEATURES INCLUDE_DIRECTORIES AUTOMOC AUTOUIC AUTORCC
                   AUTOUIC_SEARCH_PATHS PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(value ${first} ${property})
    if(NOT value STREQUAL "value-NOTFOUND")
      set_property(TARGET ${target} PROPERTY ${property} "${value}")
    endif()
  endforeach()
  # What the batch's tests wait for (a generated form, say), the objects and the program wait for.
  set(batch_dependencies "")
  foreach(test IN LISTS tests)
    get_target_property(dependencies ${test} MANUALLY_ADDED_DEPENDENCIES)
    if(dependencies)
      list(APPEND batch_dependencies ${dependencies})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES batch_dependencies)
  if(batch_dependencies)
    add_dependencies(${target} ${batch_dependencies})
  endif()
  # moc's collected output of a batch holds only what moc makes of the headers listed as the
  # batch's sources (a test source includes its own .moc); most batches list none, and their
  # collected output is an empty file, which takes about a second to compile with the tests'
  # precompiled header loaded and nothing without. (AUTOMOC also reads a header named as a
  # source and beside it.)
  set(moc_headers OFF)
  set(headers "")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.(h|hpp|hxx)$")
      list(APPEND headers "${source}")
    elseif(source MATCHES "^(.*)\\.(cpp|cxx|cc)$" AND EXISTS "${CMAKE_MATCH_1}.h")
      list(APPEND headers "${CMAKE_MATCH_1}.h")
    endif()
  endforeach()
  foreach(header IN LISTS headers)
    file(READ "${header}" text)
    if(text MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      set(moc_headers ON)
      break()
    endif()
  endforeach()
  if(NOT moc_headers)
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # Inside a batch a test source is an included file, so GCC takes the test's own class that
  # holds an anonymous-namespace member for a header's and warns: not so for the source alone.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE 0
    UNITY_BUILD_UNIQUE_ID KELD_TEST_UNIT
    UNITY_BUILD_CODE_BEFORE_INCLUDE "#include \"${PROJECT_SOURCE_DIR}/tests/KeldTestBatch.h\"")
  # The batch's tests are one program, linked once: each test program would link the same
  # objects against the same libraries (some 0.2 s of processor time a program, a minute of a
  # cold build on two cores). Each test's program is a hard link to it (cmake/keld-test-link.in),
  # which runs the test its name names.
  set(program ${target}_program)
  set(program_file "${CMAKE_BINARY_DIR}/tests/batches/${target}")
  set(main "${CMAKE_CURRENT_BINARY_DIR}/${target}_main.cpp")
  file(GENERATE OUTPUT "${main}" CONTENT
"// The tests of the batch of test objects ${target}, each run by a program of its name
// (tests/KeldTestBatch.h).
int keldRunBatchedTestOfProgram(int argc, char **argv);
int main(int argc, char **argv) { return keldRunBatchedTestOfProgram(argc, argv); }
")
  add_executable(${program} "${main}" "$<TARGET_OBJECTS:${target}>")
  # The main calls one function: loading the tests' precompiled header would cost more.
  set_source_files_properties("${main}" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  set_target_properties(${program} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
    OUTPUT_NAME ${target} RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests/batches")
  keld_test_debug_info(${program})
  target_link_libraries(${program} PRIVATE ${libraries} keld_test_batch_runner)
  get_target_property(link_options ${first} LINK_OPTIONS)
  if(link_options)
    set_property(TARGET ${program} PROPERTY LINK_OPTIONS "${link_options}")
  endif()
  if(batch_dependencies)
    add_dependencies(${program} ${batch_dependencies})
  endif()
  foreach(test IN LISTS tests)
    # Still a program target of its own (its ctest entry, its dependencies, a build of it by
    # name), whose link step makes the hard link, again whenever the batch's program changes.
    set_property(TARGET ${test} PROPERTY SOURCES "$<TARGET_OBJECTS:${target}>")
    set_target_properties(${test} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
      CXX_LINKER_LAUNCHER "${KELD_TEST_LINK};${program_file}"
      LINK_DEPENDS "${program_file}")
    add_dependencies(${test} ${program})
  endforeach()
endfunction()
