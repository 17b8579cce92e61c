# nightcar_export_library(TARGET t PACKAGE P NAME n HEADERS h... [DEPENDENCIES d...]):
# installs a standalone library, its public headers (under include/<folder>/) and a CMake
# package, so another project can `find_package(P)` and link `Nightcar::n`.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

function(nightcar_export_library)
  cmake_parse_arguments(L "" "TARGET;PACKAGE;NAME" "HEADERS;DEPENDENCIES" ${ARGN})
  set_target_properties(${L_TARGET} PROPERTIES EXPORT_NAME ${L_NAME})
  add_library(Nightcar::${L_NAME} ALIAS ${L_TARGET})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  # In the build the headers are found from the repository's root; installed, from include/.
  target_include_directories(${L_TARGET} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${L_TARGET} EXPORT ${L_PACKAGE}Targets
          ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  install(FILES ${L_HEADERS} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${folder}
          COMPONENT Development)
  set(dir ${CMAKE_INSTALL_LIBDIR}/cmake/${L_PACKAGE})
  install(EXPORT ${L_PACKAGE}Targets NAMESPACE Nightcar:: DESTINATION ${dir}
          COMPONENT Development)
  set(deps "")
  foreach(d ${L_DEPENDENCIES})
    string(APPEND deps "find_dependency(${d})\n")
  endforeach()
  set(config ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}Config.cmake)
  file(WRITE ${config}
       "# ${L_PACKAGE}: Nightcar's ${L_NAME} library, as the target Nightcar::${L_NAME}.\n"
       "include(CMakeFindDependencyMacro)\n${deps}"
       "include(\${CMAKE_CURRENT_LIST_DIR}/${L_PACKAGE}Targets.cmake)\n")
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
                                   VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
  install(FILES ${config} ${CMAKE_CURRENT_BINARY_DIR}/${L_PACKAGE}ConfigVersion.cmake
          DESTINATION ${dir} COMPONENT Development)
endfunction()
