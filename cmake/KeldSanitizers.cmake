# AddressSanitizer record tests, the prediction library's tests under AddressSanitizer
# and UndefinedBehaviorSanitizer, and short libFuzzer runs of the file parsers.
# libFuzzer needs clang, so tests/Sanitizers is a separate clang build inside
# the build folder, made after keld_core and run by ctest like every test.

option(KELD_SANITIZER_TESTS "Build and run the clang AddressSanitizer and libFuzzer checks" ON)
if(NOT KELD_SANITIZER_TESTS)
  return()
endif()

find_program(KELD_CLANGXX NAMES clang++ clang++-14 REQUIRED)
include(ExternalProject)

set(keld_san_dir "${CMAKE_BINARY_DIR}/sanitizers")
set(keld_san_jobs "$ENV{KELD_JOBS}")
if(NOT keld_san_jobs)
  set(keld_san_jobs 2)
endif()
set(keld_san_args
  -G Ninja
  -DCMAKE_CXX_COMPILER=${KELD_CLANGXX}
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
  # Sanitizer reports need file and line, not variables and types: line tables only. -O1, as
  # the sanitizers' own guide advises: instrumented code compiles about a quarter faster than at
  # -O2, and the checks find the same faults. tests/Sanitizers/CMakeLists.txt lowers this to -O0
  # for the test sources and for the code under test that no fuzzer explores.
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
  -DKELD_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  -DKELD_CORE_LIBRARY=$<TARGET_FILE:keld_core>)
# The test sources are batched as the main build's (KELD_TEST_BATCH in cmake/KeldHelpers.cmake).
if(KELD_UNITY_BUILD)
  list(APPEND keld_san_args -DKELD_UNITY_BATCH=${KELD_UNITY_BATCH} -DKELD_TEST_BATCH=${KELD_TEST_BATCH})
else()
  list(APPEND keld_san_args -DKELD_UNITY_BATCH=0 -DKELD_TEST_BATCH=1)
endif()
if(CMAKE_CXX_COMPILER_LAUNCHER)
  list(APPEND keld_san_args -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
if(KELD_LINKER_FLAG)
  # clang takes the same linker choice; its sanitizer runtimes link with it as well.
  list(APPEND keld_san_args -DCMAKE_EXE_LINKER_FLAGS=${KELD_LINKER_FLAG})
endif()

ExternalProject_Add(keld_sanitizers
  SOURCE_DIR "${PROJECT_SOURCE_DIR}/tests/Sanitizers"
  BINARY_DIR "${keld_san_dir}"
  CMAKE_ARGS ${keld_san_args}
  BUILD_COMMAND ${CMAKE_COMMAND} --build "${keld_san_dir}" -j ${keld_san_jobs}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  DEPENDS keld_core)

# Leaks are errors. The tests trace allocations with the fast unwinder, which
# follows frame pointers: our instrumented code keeps them, and the leaks the
# suppressions (tests/Sanitizers/lsan.supp) let pass show their library in the
# first frames. The slow unwinder, which also walks Qt's frames (Qt is built
# without frame pointers), made the allocation-heavy tests 3 to 15 times
# slower (a drawing model 38 s against 2.5 s) for nothing these tests match.
# VTK's parallel loops run on the calling thread: with its default TBB backend, a pool of one
# worker per processor outlived the test and was still going away while the leak check at exit
# stopped every thread, and the checker's own tracer then crashed now and then ("Tracer caught
# signal 11", "LeakSanitizer has encountered a fatal error") after a test that had passed.
# With the sequential backend the check runs with the main thread alone; every loop body of
# our own is still run and checked, on one thread.
set(keld_san_window_env
  "VTK_SMP_BACKEND_IN_USE=Sequential"
  "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/Sanitizers/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "QT_HASH_SEED=0")
set(keld_san_common_env ${keld_san_window_env} "QT_QPA_PLATFORM=offscreen")
set(keld_san_env
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  ${keld_san_common_env})
# The fuzzers trace allocations with the fast unwinder of the record tests, but for two whose
# leak suppressions name a frame that only the slow unwinder reaches (it walks the frames of
# libraries built without frame pointers): the catalogue's, where a leak inside Qt's JSON parser
# on a deeply nested document has the Qt frame its suppression names far from the allocation
# (deep stacks, malloc_context_size=255), and the geometry part's, whose meshes' arrays are made
# in libTKMath and libTKernel one or two frames below the mesher (libTKMesh.so, the frame its
# suppression names): 8 frames, 200 runs in 16 s of processor time against 35 s with 255.
# The slow unwinder on every allocation made the other fuzzers' runs 3 to 13 times slower (the
# view file's 3,000 runs 130 s of processor time against 10 s) for nothing: the leaks and faults
# found are the same, only a report's allocation stack comes from the other unwinder.
set(keld_san_fuzz_asan "detect_leaks=1:abort_on_error=0:strict_string_checks=1")
set(keld_san_fuzz_deep_stacks_catalog_file ":fast_unwind_on_malloc=0:malloc_context_size=255")
set(keld_san_fuzz_deep_stacks_geometry_part ":fast_unwind_on_malloc=0:malloc_context_size=8")
# The fuzzers that write files each run (the view file's, the parts') write them through
# QSaveFile, which syncs every file to the disk: in a memory file system the view file's 3,000
# runs take 15 s in place of a minute of waiting for the disk on a busy machine. The harnesses
# remove their folders at exit.
# Only where the memory file system is there for us to write in.
set(keld_san_fuzz_tmp "")
execute_process(COMMAND test -d /dev/shm -a -w /dev/shm RESULT_VARIABLE keld_shm_not_writable)
if(keld_shm_not_writable EQUAL 0)
  set(keld_san_fuzz_tmp ";TMPDIR=/dev/shm")
endif()

# The <topic>_asan names of the tests that tests/<folder>/CMakeLists.txt adds with a name
# starting with <prefix>: the same list the sub-project builds them from.
function(keld_san_listed_tests folder prefix out)
  file(STRINGS "${PROJECT_SOURCE_DIR}/tests/${folder}/CMakeLists.txt" lines
       REGEX "^keld_add_test\\(${prefix}[a-z0-9_]+ ")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "${prefix}[a-z0-9_]+" topic "${line}")
    list(APPEND names ${topic}_asan)
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The prediction library's and the messaging library's tests.
keld_san_listed_tests(PredictionLibrary tst_tesk_ keld_san_prediction_tests)
keld_san_listed_tests(Network/Brawn tst_brawn_ keld_san_brawn_tests)

foreach(name tst_system_records_asan tst_speaker_catalog_asan tst_phy_file_parser_asan
             tst_rig_constraints_asan tst_rig_constraints_hash_asan tst_free_draw_asan tst_action_history_asan
             tst_action_execution_asan tst_project_document_asan tst_mesh_processes_asan
             tst_dxf_reader_asan tst_dxf_renderer_asan tst_dxf_outside_drawings_asan
             tst_dxf_model_asan tst_skp_import_asan tst_hostile_project_files_asan
             tst_keldxt_systems_asan tst_keldxt_arrays_asan
             tst_processor_records_asan tst_device_configuration_asan tst_processor_settings_init_asan
             tst_control_point_parser_asan tst_control_point_map_asan tst_rigging_report_asan
             tst_telnet_session_asan tst_cirrox_node_asan tst_cirrox_discovery_asan
             tst_viewer_records_asan
             tst_report_settings_asan
             tst_xls_workbook_asan
             tst_flown_insert_lifetime_asan tst_processor_tools_lifetime_asan
             tst_gradient_insert_page_asan
             tst_varsk_tab_asan
             tst_processor_settings_window_asan
             tst_processor_settings_pages_asan
             tst_processor_settings_list_asan
             tst_processor_settings_clipboard_asan
             tst_processor_settings_steering_lazy_asan
             ${keld_san_prediction_tests} ${keld_san_brawn_tests})
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" "${keld_san_dir}/${name}")
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  # The directivity tests write and read files of 133 MB, several times slower when
  # every access is checked.
  set(timeout 120)
  if(name IN_LIST keld_san_prediction_tests)
    set(timeout 600)
  endif()
  # Each case opens a whole project: about half a minute on a quiet machine.
  if(name STREQUAL "tst_dxf_model_asan" OR name STREQUAL "tst_hostile_project_files_asan")
    set(timeout 300)
  endif()
  # The meshing processes' cases wait out faces' deadlines and processes that never greet.
  if(name STREQUAL "tst_mesh_processes_asan")
    set(timeout 300)
  endif()
  # The processor window's tests build the window, instrumented, case after
  # case (the pages' some eighty cases over a project of eleven processors):
  # two minutes each on a busy machine, and more on two loaded cores. The limit
  # only catches a hung test.
  if(name MATCHES "^tst_processor_settings_.*_asan$" AND NOT name STREQUAL "tst_processor_settings_init_asan")
    set(timeout 600)
  endif()
  # Several workbooks of every row, each checked and also read by xlrd.
  if(name STREQUAL "tst_xls_workbook_asan")
    set(timeout 300)
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS "sanitizer"
    TIMEOUT ${timeout}
    FIXTURES_REQUIRED keld_test_home
    ENVIRONMENT "${keld_san_env};HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime;TMPDIR=${home}/tmp;KELD_TEST_HOME=${home}")
  set_property(GLOBAL APPEND PROPERTY KELD_TEST_NAMES ${name})
endforeach()

# Window tests under AddressSanitizer, each on an X server of its own as every
# window test (scripts/with-xvfb), with the fast unwinder of the record tests
# and the reports inside X libraries that tests/Sanitizers/asan.supp explains:
# Mesa's software rasteriser with one drawing thread and no multisampling,
# as the window tests of the main build draw.
foreach(name tst_microphone_insert_cycles_asan
             tst_beam_control_preview_asan
             tst_viewer_trace_table_asan
             tst_flown_insert_commit_asan
             tst_npoint_source_insert_cycles_asan
             tst_point_source_insert_cycles_asan
             tst_gradient_insert_commit_asan
             tst_gradient_insert_preview_asan
             tst_individual_insert_page_asan
             tst_single_insert_commit_asan
             tst_flown_ls_object_settings_asan
             tst_ground_stacked_ls_object_settings_asan
             tst_point_source_ls_object_settings_asan
             tst_npoint_source_ls_object_settings_asan
             tst_gradient_ls_object_settings_asan
             tst_settings_panel_cycles_asan
             tst_ground_stacked_insert_page_asan)
  set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
  # scripts/retry-leak-tracer runs a test once more only when the leak checker's own tracer
  # crashed at exit with no fault reported.
  add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" "${PROJECT_SOURCE_DIR}/scripts/retry-leak-tracer"
                                "${PROJECT_SOURCE_DIR}/scripts/with-xvfb" "${keld_san_dir}/${name}")
  # The limit only catches a hung test: the heaviest of these needs about three
  # minutes of one core, and a loaded machine stretches that past five.
  set_tests_properties(${name} PROPERTIES
    LABELS "gui;sanitizer"
    TIMEOUT 600
    FIXTURES_REQUIRED keld_test_home
    ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:suppressions=${PROJECT_SOURCE_DIR}/tests/Sanitizers/asan.supp;${keld_san_window_env};LP_NUM_THREADS=1;KELD_VIEW_SAMPLES=0;MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/test-home/.mesa-shader-cache;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime;TMPDIR=${home}/tmp;KELD_TEST_HOME=${home}")
  set_property(GLOBAL APPEND PROPERTY KELD_TEST_NAMES ${name})
endforeach()

# The messaging library's pools and references used from four threads, under
# ThreadSanitizer; a report ends the run at once.
set(name tst_brawn_threads_tsan)
set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" "${keld_san_dir}/${name}")
set_tests_properties(${name} PROPERTIES
  LABELS "sanitizer"
  TIMEOUT 120
  FIXTURES_REQUIRED keld_test_home
  ENVIRONMENT "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/Sanitizers/tsan.supp;QT_QPA_PLATFORM=offscreen;HOME=${home};TMPDIR=${home}/tmp;KELD_TEST_HOME=${home}")
set_property(GLOBAL APPEND PROPERTY KELD_TEST_NAMES ${name})

# Inputs that fail are kept here for a rerun: fuzz_<parser> <file>.
set(keld_fuzz_artifacts "${CMAKE_BINARY_DIR}/fuzz-artifacts")
file(MAKE_DIRECTORY "${keld_fuzz_artifacts}")

# A few seconds of fuzzing each from a fixed seed and the hand-written seed
# inputs (the seed folder itself is never written). The runs are bounded by
# count, not time, so a loaded machine explores the same inputs as an idle
# one and a result repeats; the time limit is only a safety net (with the slow unwinder on
# every allocation the view file's and the geometry part's runs used to reach it before their
# count on a busy machine). A rerun of a kept input with the deep stacks of the report:
# ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0:malloc_context_size=255 fuzz_<parser> <file>.
foreach(fuzzer phy_parser catalog_file project_part dxf_reader brawn_message geometry_part cirrox_reply
        microphone_part viewer_file xls_workbook trace_file processor_part control_point project_archive
        older_project settings_file loudspeaker_part)
  set(max_len 4096)
  if(fuzzer STREQUAL "phy_parser")
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/phy")
  elseif(fuzzer STREQUAL "project_part")
    # The golden parts of the project part's tests; whole, so the seeds parse.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Project/golden")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "geometry_part")
    # The geometry part's golden parts; whole, so the seeds parse.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Project/golden/geometry-*.xml")
    set(max_len 16384)
  elseif(fuzzer STREQUAL "microphone_part")
    # The microphone part's golden parts; whole, so the seeds parse.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Project/golden/microphone-*.xml")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "viewer_file")
    # The view file's golden copies; whole, so the seeds parse.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Viewer/golden")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "dxf_reader")
    # The reader tests' hand-written drawings, good and malformed.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Import/data")
  elseif(fuzzer STREQUAL "brawn_message")
    # The message reader's hand-made blocks.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/brawn_message")
  elseif(fuzzer STREQUAL "xls_workbook")
    # Workbooks of our writer: SPL values, a rigging report, a string over
    # continued records. Whole, so the seeds read.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/xls_workbook")
    set(max_len 24576)
  elseif(fuzzer STREQUAL "cirrox_reply")
    # Hand-made discovery replies, good and refused.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/cirrox_reply")
    set(max_len 2048)
  elseif(fuzzer STREQUAL "trace_file")
    # The trace-file tests' golden files; whole, so the seeds index.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Viewer/golden/traces-*.xml")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "processor_part")
    # Processor parts laid out as the reader's tests lay them: values good,
    # not finite and out of range, refused names and types, a snapshot.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/processor_part")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "control_point")
    # Report lines of the report reader's tests, and rows past every range.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/control_point")
    set(max_len 2048)
  elseif(fuzzer STREQUAL "project_archive")
    # Archives of the golden parts, and one whose members escape the folder.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/project_archive")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "older_project")
    # A scenario with a section of each kind the reader tests read.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/older_project")
    set(max_len 8192)
  elseif(fuzzer STREQUAL "settings_file")
    # Settings files our settings object saved (deciphered): the defaults, other
    # units and modes, recent projects.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/settings_file")
  elseif(fuzzer STREQUAL "loudspeaker_part")
    # Loudspeaker parts our writer saved: every kind, single loudspeakers and
    # fans of the reader tests, a model that is not installed.
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/loudspeaker_part")
    set(max_len 16384)
  else()
    set(corpus "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/catalog")
  endif()
  if(corpus MATCHES "\\*")
    file(GLOB seeds LIST_DIRECTORIES false "${corpus}")
  else()
    file(GLOB_RECURSE seeds LIST_DIRECTORIES false "${corpus}/*")
  endif()
  # The XML part readers also start from documents nested just within and just
  # past the depth every outside document is held to (and one of entities),
  # with room to nest far deeper: a part's nesting once overflowed the stack.
  if(fuzzer MATCHES "^(project|geometry|microphone|loudspeaker)_part$")
    string(REGEX REPLACE "_part$" "" part_kind "${fuzzer}")
    file(GLOB deep_seeds LIST_DIRECTORIES false "${PROJECT_SOURCE_DIR}/tests/Sanitizers/corpus/deep_xml/${part_kind}-*.xml")
    list(APPEND seeds ${deep_seeds})
    set(max_len 65536)
  endif()
  list(JOIN seeds "," seed_list)
  set(name fuzz_${fuzzer})
  if(fuzzer STREQUAL "phy_parser")
    set(runs 15000)
  elseif(fuzzer STREQUAL "project_part")
    set(runs 1000)
  elseif(fuzzer STREQUAL "geometry_part")
    # Each input re-creates its objects and meshes their faces: five runs a
    # second under the sanitizers on a busy machine.
    set(runs 200)
  elseif(fuzzer STREQUAL "microphone_part")
    # Each input builds and removes its microphones' scene objects: about
    # eight runs a second under the sanitizers on a busy machine.
    set(runs 200)
  elseif(fuzzer STREQUAL "dxf_reader")
    # Each drawing builds VTK geometry (seeds tessellate refused arcs to
    # their limit): about 130 runs a second under the sanitizers.
    set(runs 2500)
  elseif(fuzzer STREQUAL "brawn_message")
    # About 3,500 runs a second under the sanitizers.
    set(runs 40000)
  elseif(fuzzer STREQUAL "cirrox_reply")
    set(runs 40000)
  elseif(fuzzer STREQUAL "processor_part")
    # Each input builds its processors' records, writes the part and frees them.
    set(runs 1500)
  elseif(fuzzer STREQUAL "control_point")
    set(runs 20000)
  elseif(fuzzer STREQUAL "project_archive" OR fuzzer STREQUAL "older_project")
    # Each input makes, fills and closes a project.
    set(runs 300)
  elseif(fuzzer STREQUAL "settings_file")
    # Each input makes the settings object twice, as two starts do: about
    # forty runs a second under the sanitizers on a busy machine.
    set(runs 1000)
  elseif(fuzzer STREQUAL "loudspeaker_part")
    # Each input makes a project, builds its systems' scene objects and closes
    # it: about seven runs a second under the sanitizers on a busy machine.
    set(runs 200)
  elseif(fuzzer STREQUAL "viewer_file")
    # Each input is written, read twice, written twice and read again: about
    # two hundred runs a second under the sanitizers.
    set(runs 3000)
  else()
    set(runs 8000)
  endif()
  add_test(NAME ${name}
    COMMAND "${keld_san_dir}/${name}" -seed=1 -max_total_time=50 -runs=${runs} -max_len=${max_len}
            -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "-artifact_prefix=${keld_fuzz_artifacts}/${name}-"
            "-seed_inputs=${seed_list}")
  set_tests_properties(${name} PROPERTIES
    LABELS "sanitizer;fuzz"
    TIMEOUT 90
    ENVIRONMENT "ASAN_OPTIONS=${keld_san_fuzz_asan}${keld_san_fuzz_deep_stacks_${fuzzer}};${keld_san_common_env}${keld_san_fuzz_tmp}")
endforeach()

# The response viewer's switch loop under AddressSanitizer, on an X server of its own as the
# window tests above, with their options and suppressions. A minute of one core at most.
set(name tst_viewer_switch_loop_asan)
set(home "${CMAKE_BINARY_DIR}/test-home/${name}")
add_test(NAME ${name} COMMAND "${PROJECT_SOURCE_DIR}/scripts/in-test-home" "${PROJECT_SOURCE_DIR}/scripts/retry-leak-tracer"
                              "${PROJECT_SOURCE_DIR}/scripts/with-xvfb" "${keld_san_dir}/${name}")
set_tests_properties(${name} PROPERTIES
  LABELS "gui;sanitizer"
  TIMEOUT 300
  FIXTURES_REQUIRED keld_test_home
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1:suppressions=${PROJECT_SOURCE_DIR}/tests/Sanitizers/asan.supp;${keld_san_window_env};LP_NUM_THREADS=1;KELD_VIEW_SAMPLES=0;MESA_SHADER_CACHE_DIR=${CMAKE_BINARY_DIR}/test-home/.mesa-shader-cache;HOME=${home};XDG_CONFIG_HOME=${home}/.config;XDG_DATA_HOME=${home}/.local/share;XDG_CACHE_HOME=${home}/.cache;XDG_RUNTIME_DIR=${home}/runtime;TMPDIR=${home}/tmp;KELD_TEST_HOME=${home}")
set_property(GLOBAL APPEND PROPERTY KELD_TEST_NAMES ${name})
