# The build's version and commit, found once for the program, the tool, the manual pages and
# the package. The version is the project's, then "+r", the count of commits HEAD holds, and
# "g" with the first ten digits of the commit's hash (1.0.0+r2450.g744d1543ab): a child commit
# holds one commit more than its parent, so the version grows with every commit along a branch,
# also for commits made in the same second, and the same commit gives the same version. It
# sorts above the earlier "+git<time>.<hash>" versions, so that apt-get upgrades from those.
# Without git, the project's version alone and no commit. Also runs as a script
# (cmake -DPROJECT_VERSION=... -DPROJECT_SOURCE_DIR=... -P KeldVersion.cmake), printing the
# version and the commit, so that a test can ask it of any checkout.
set(KELD_FULL_VERSION "${PROJECT_VERSION}")
set(KELD_COMMIT "")
set(KELD_COMMIT_COUNT 0)
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-list --count HEAD
                  OUTPUT_VARIABLE _keld_count OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse HEAD
                  OUTPUT_VARIABLE _keld_hash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_keld_count MATCHES "^[0-9]+$" AND _keld_hash MATCHES "^[0-9a-f]+$")
    set(KELD_COMMIT_COUNT "${_keld_count}")
    set(KELD_COMMIT "${_keld_hash}")
    string(SUBSTRING "${_keld_hash}" 0 10 _keld_short)
    set(KELD_FULL_VERSION "${PROJECT_VERSION}+r${_keld_count}.g${_keld_short}")
  endif()
  # A shallow clone holds only the last commits, and counts only those.
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse --is-shallow-repository
                  OUTPUT_VARIABLE _keld_shallow OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(_keld_shallow STREQUAL "true")
    message(WARNING "The checkout is a shallow clone: its version ${KELD_FULL_VERSION} counts only the commits it "
                    "holds and sorts below the builds of a full clone (git fetch --unshallow)")
  endif()
  # Configured again when HEAD moves (a commit, a checkout), so that a build names the commit
  # it was built from; only the few files that carry the version are compiled again.
  foreach(_keld_git_file HEAD logs/HEAD)
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" rev-parse --git-path "${_keld_git_file}"
                    OUTPUT_VARIABLE _keld_path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(_keld_path AND NOT IS_ABSOLUTE "${_keld_path}")
      set(_keld_path "${PROJECT_SOURCE_DIR}/${_keld_path}")
    endif()
    if(_keld_path AND EXISTS "${_keld_path}" AND NOT CMAKE_SCRIPT_MODE_FILE)
      set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_keld_path}")
    endif()
  endforeach()
endif()
# The manual pages' words for where the build came from.
if(KELD_COMMIT)
  set(KELD_BUILT_FROM "built from commit ${KELD_COMMIT}")
else()
  set(KELD_BUILT_FROM "built outside git, from no known commit")
endif()
if(CMAKE_SCRIPT_MODE_FILE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${KELD_FULL_VERSION} ${KELD_COMMIT}")
endif()
