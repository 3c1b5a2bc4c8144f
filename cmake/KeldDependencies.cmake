# Every external library of the program, found once. Targets link the interface
# library keld_deps (Qt, VTK, OpenCASCADE, QuaZip, OpenSSL, zlib); the
# prediction library links only OpenMP. gmsh is linked by the meshing module
# alone (Prediction/CMakeLists.txt), which keld_core loads when it meshes.

find_package(Qt5 5.15 REQUIRED COMPONENTS Core Gui Widgets Xml Network PrintSupport Svg OpenGL Test)
# Qt's test module defines QT_TESTCASE_BUILDDIR, the build's absolute folder, in everything that
# links it, for QFINDTESTDATA alone (which no test uses). With it every test object differed from
# checkout to checkout, and ccache never gave a fresh clone or worktree a test compiled elsewhere.
get_target_property(keld_qt_test_defs Qt5::Test INTERFACE_COMPILE_DEFINITIONS)
if(keld_qt_test_defs)
  list(FILTER keld_qt_test_defs EXCLUDE REGEX "^QT_TESTCASE_BUILDDIR=")
  set_target_properties(Qt5::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${keld_qt_test_defs}")
endif()
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTOUIC ON)
set(CMAKE_AUTORCC ON)

find_package(VTK 9.1 REQUIRED COMPONENTS
  CommonCore
  CommonDataModel
  CommonExecutionModel
  CommonTransforms
  CommonMath
  FiltersCore
  FiltersGeneral
  FiltersSources
  FiltersModeling
  FiltersExtraction
  FiltersGeometry
  FiltersHybrid
  FiltersTexture
  IOGeometry
  IOLegacy
  IOImage
  IOExport
  ImagingCore
  InteractionStyle
  InteractionWidgets
  RenderingCore
  RenderingAnnotation
  RenderingFreeType
  RenderingLabel
  RenderingOpenGL2
  RenderingLOD
  GUISupportQt
)

find_package(OpenCASCADE REQUIRED)
if(OpenCASCADE_VERSION VERSION_LESS 7.6)
  message(FATAL_ERROR "OpenCASCADE 7.6 or newer is needed, found ${OpenCASCADE_VERSION}")
endif()
find_package(OpenSSL 3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(OpenMP REQUIRED)
find_package(QuaZip-Qt5 REQUIRED)

find_path(GMSH_INCLUDE_DIR gmsh.h REQUIRED)
find_library(GMSH_LIBRARY NAMES gmsh REQUIRED)
# The meshing hands OpenCASCADE shapes to gmsh by pointer
# (importShapesNativePointer): gmsh must be linked against our OpenCASCADE.
find_program(KELD_READELF readelf)
if(KELD_READELF)
  get_filename_component(_keld_gmsh_file "${GMSH_LIBRARY}" REALPATH)
  execute_process(COMMAND "${KELD_READELF}" -d "${_keld_gmsh_file}" OUTPUT_VARIABLE _keld_gmsh_needed ERROR_QUIET)
  if(NOT _keld_gmsh_needed MATCHES "libTKBRep\\.so\\.${OpenCASCADE_MAJOR_VERSION}")
    message(FATAL_ERROR "gmsh (${_keld_gmsh_file}) is not built against OpenCASCADE ${OpenCASCADE_MAJOR_VERSION}; "
                        "listening surfaces cannot be meshed")
  endif()
else()
  message(WARNING "readelf not found: gmsh's OpenCASCADE is not checked")
endif()

find_package(Threads REQUIRED)

add_library(keld_deps INTERFACE)
target_include_directories(keld_deps INTERFACE
  "${PROJECT_SOURCE_DIR}"
  "${PROJECT_BINARY_DIR}/generated"
)
# Third-party headers are system headers: their warnings are not ours.
target_include_directories(keld_deps SYSTEM INTERFACE
  ${OpenCASCADE_INCLUDE_DIR}
)
target_link_libraries(keld_deps INTERFACE
  Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Xml Qt5::Network Qt5::PrintSupport Qt5::Svg Qt5::OpenGL
  ${VTK_LIBRARIES}
  TKernel TKMath TKG2d TKG3d TKGeomBase TKBRep TKGeomAlgo TKTopAlgo TKPrim TKBO TKBool
  TKShHealing TKMesh TKOffset TKFillet TKFeat TKService TKV3d
  QuaZip::QuaZip
  OpenSSL::Crypto
  ZLIB::ZLIB
  Threads::Threads
)
target_compile_definitions(keld_deps INTERFACE
  QT_NO_FOREACH
  QT_DEPRECATED_WARNINGS
  KELD_VERSION="${PROJECT_VERSION}"
)
vtk_module_autoinit(TARGETS keld_deps MODULES ${VTK_LIBRARIES})

if(KELD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # GCC 12's array-bounds check miscompiles a call through an array of member
  # function pointers (it reads a wrong index and calls through garbage), and
  # the code calls through such tables: GCC builds leave that one check out.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-sanitize=bounds)
  endif()
endif()

if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wall -Wextra -Wno-unused-parameter)
endif()
# Deleting through a forward declaration skips the destructor: never allowed.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Werror=delete-incomplete>)
endif()
