# Run by ctest before the tests: every test starts from an empty HOME.
file(READ "${TEST_NAMES_FILE}" names)
file(REMOVE_RECURSE "${TEST_HOME_ROOT}")
foreach(name IN LISTS names)
  set(home "${TEST_HOME_ROOT}/${name}")
  file(MAKE_DIRECTORY "${home}/.config" "${home}/.local/share" "${home}/.cache" "${home}/runtime" "${home}/tmp")
  file(CHMOD "${home}/runtime" "${home}/tmp" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
