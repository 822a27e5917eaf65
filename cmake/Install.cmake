include(CMakePackageConfigHelpers)

install(TARGETS hoxj hoxcore EXPORT hoxj)
install(DIRECTORY include/ TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/hoxj)
install(EXPORT hoxj NAMESPACE hox:: FILE hoxjConfig.cmake DESTINATION ${package_dir})
write_basic_package_version_file(hoxjConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/hoxjConfigVersion.cmake DESTINATION ${package_dir})

# Paths in hoxj.pc are relative to the file itself, so that it follows `cmake --install --prefix`.
file(RELATIVE_PATH pc_to_includedir ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/hoxj.pc.in hoxj.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/hoxj.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
