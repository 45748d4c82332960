# CLI11 for the browser build. The system's own package file puts all of
# /usr/include on the include path, where the native C library's headers
# would shadow Emscripten's; this one shows the compiler CLI11's folder
# alone, through a folder of the build holding a link to it.
find_path(CLI11_SYSTEM_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(plyfail_cli11_include "${CMAKE_BINARY_DIR}/cli11-include")
file(MAKE_DIRECTORY "${plyfail_cli11_include}")
file(CREATE_LINK "${CLI11_SYSTEM_INCLUDE}/CLI" "${plyfail_cli11_include}/CLI" SYMBOLIC)
if(NOT TARGET CLI11::CLI11)
  add_library(CLI11::CLI11 INTERFACE IMPORTED)
  set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${plyfail_cli11_include}")
endif()
set(CLI11_FOUND TRUE)
