# Install rules (cmake --install <build> --prefix P) and the Debian package that CPack makes of
# the same rules (cpack -G DEB, scripts/package). Installed: the program and the data tool in
# P/bin; keld_core with the gmsh module it loads from its own folder and the meshing process
# beside them in P/lib/<multiarch>/keld3d; the built template projects in
# P/share/keld3d/Templates, where the program looks in an install tree
# (QelInstallation::ResourcesPath); the desktop entry and the icons. Tests, benchmarks, the other
# generators and the sanitizer sub-build have no install rules.

# The private libraries' folder under the multiarch one (Debian policy 10.2), where the dynamic
# linker's cache never looks: the package needs no ldconfig call, and CPack, which adds one to
# postinst and postrm for libraries directly in lib or lib/<folder>, adds none.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(KELD_INSTALL_LIBDIR "lib/${CMAKE_LIBRARY_ARCHITECTURE}/keld3d")
else()
  set(KELD_INSTALL_LIBDIR "lib/keld3d")
endif()

# The programs find keld_core in P/${KELD_INSTALL_LIBDIR}, wherever P is; keld_core finds the
# gmsh module beside itself (QelGmshModule), so the two stay together.
set_target_properties(keld3d keld_speaker_data_tool PROPERTIES INSTALL_RPATH "$ORIGIN/../${KELD_INSTALL_LIBDIR}")
install(TARGETS keld3d keld_speaker_data_tool RUNTIME DESTINATION bin COMPONENT keld3d)
# Shared libraries are not executable (Debian policy 8.1).
install(TARGETS keld_core keld_gmsh
  LIBRARY DESTINATION ${KELD_INSTALL_LIBDIR} COMPONENT keld3d
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
# The meshing process keld_core starts from the gmsh module's folder (QelMeshWorkerPool): a
# program of the package's own, not for users, so beside the libraries and not in P/bin.
install(TARGETS keld-mesher RUNTIME DESTINATION ${KELD_INSTALL_LIBDIR} COMPONENT keld3d)

install(FILES "${PROJECT_SOURCE_DIR}/Resources/Desktop/keld3d.desktop" DESTINATION share/applications COMPONENT keld3d)
install(DIRECTORY "${CMAKE_BINARY_DIR}/Resources/Icons/hicolor" DESTINATION share/icons COMPONENT keld3d)
install(FILES "${PROJECT_SOURCE_DIR}/Resources/Images/keld3d_icon.svg" DESTINATION share/icons/hicolor/scalable/apps
  RENAME keld3d.svg COMPONENT keld3d)

# The administrator's settings file (QelInstallation::InstallationFile), every key commented
# out: in /etc/keld3d for the prefix /usr (the Debian package, where it is a conffile), in
# P/etc/keld3d for any other prefix P, so that an install into a prefix never writes /etc.
set(keld_installation_file "${PROJECT_SOURCE_DIR}/Resources/Package/installation.ini")
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(keld_configuration_folder /etc/keld3d)
  else()
    set(keld_configuration_folder \"\${CMAKE_INSTALL_PREFIX}/etc/keld3d\")
  endif()
  file(INSTALL DESTINATION \"\${keld_configuration_folder}\" TYPE FILE FILES \"${keld_installation_file}\")
" COMPONENT keld3d)
configure_file("${PROJECT_SOURCE_DIR}/Resources/Package/conffiles" "${CMAKE_BINARY_DIR}/package/conffiles" COPYONLY)

# What a Debian package carries beside the program: the copyright file and the changelog
# (compressed without a time stamp, so that two builds give the same bytes).
# The Maintainer field: -DKELD_PACKAGE_MAINTAINER="Name <address>" (scripts/package passes
# $KELD_PACKAGE_MAINTAINER, or "$DEBFULLNAME <$DEBEMAIL>" as Debian's own tools take them).
set(KELD_PACKAGE_MAINTAINER "KELD 3D maintainers <maintainers@keld3d.example.org>" CACHE STRING
  "Maintainer field of the Debian package (Name <address>)")
# The changelog's date is the last commit's, so that the file stays the same from one configure
# to the next (and from one build of a commit to another); the configure time where git is not.
set(KELD_PACKAGE_DATE "")
find_package(Git QUIET)
if(GIT_FOUND)
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${PROJECT_SOURCE_DIR}" log -1 --format=%cD
                  OUTPUT_VARIABLE KELD_PACKAGE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT KELD_PACKAGE_DATE)
  string(TIMESTAMP KELD_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
# The package's version grows with every commit and is the same for the same commit, so that
# apt-get installs a newer build over an older one (cmake/KeldVersion.cmake).
set(KELD_PACKAGE_VERSION "${KELD_FULL_VERSION}")
configure_file("${PROJECT_SOURCE_DIR}/Resources/Package/changelog" "${CMAKE_BINARY_DIR}/package/changelog" @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/package/changelog.gz"
  COMMAND gzip -9 -n -c "${CMAKE_BINARY_DIR}/package/changelog" > "${CMAKE_BINARY_DIR}/package/changelog.gz"
  DEPENDS "${CMAKE_BINARY_DIR}/package/changelog"
  VERBATIM)
add_custom_target(keld_package_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/package/changelog.gz")
install(FILES "${PROJECT_SOURCE_DIR}/Resources/Package/copyright" "${CMAKE_BINARY_DIR}/package/changelog.gz"
  DESTINATION share/doc/keld3d COMPONENT keld3d)
# The manual pages of the two programs.
set(keld_manual_pages "")
foreach(page keld3d keld-speaker-data)
  configure_file("${PROJECT_SOURCE_DIR}/Resources/Package/${page}.1" "${CMAKE_BINARY_DIR}/package/${page}.1" @ONLY)
  add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/package/${page}.1.gz"
    COMMAND gzip -9 -n -c "${CMAKE_BINARY_DIR}/package/${page}.1" > "${CMAKE_BINARY_DIR}/package/${page}.1.gz"
    DEPENDS "${CMAKE_BINARY_DIR}/package/${page}.1"
    VERBATIM)
  list(APPEND keld_manual_pages "${CMAKE_BINARY_DIR}/package/${page}.1.gz")
endforeach()
add_custom_target(keld_manual_pages ALL DEPENDS ${keld_manual_pages})
install(FILES ${keld_manual_pages} DESTINATION share/man/man1 COMPONENT keld3d)

# The Debian package: keld3d_<version>_amd64.deb, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "keld3d")
set(CPACK_PACKAGE_VERSION "${KELD_PACKAGE_VERSION}")
set(CPACK_PACKAGE_CONTACT "${KELD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KELD_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design tool for sound-reinforcement systems")
# The synopsis is the summary; CPack indents the long description's lines and writes an empty
# line as the paragraph break " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KELD 3D models a venue, places loudspeaker systems in it, predicts the
sound field over audience areas and at microphones, checks that hung
arrays rig safely, configures the processors that drive them, and hands
the design on as a project file, reports and set-up files.

On its first start the program writes the loudspeaker data of its product
line into the user's data folder (about 1 GB).")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Help > KELD 3D Help and the web links open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# The administrator's installation.ini is a conffile (Debian policy 10.7.3).
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${CMAKE_BINARY_DIR}/package/conffiles")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
