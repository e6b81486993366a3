# The runner's Qt-free Win32 code, shared by the Windows runner build and the Wine tests.
set(KELBRIN_RUNNER_WIN32_DIR ${CMAKE_CURRENT_LIST_DIR})
set(KELBRIN_RUNNER_WIN32_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/command_line.h ${CMAKE_CURRENT_LIST_DIR}/command_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup.h ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/library_search.h ${CMAKE_CURRENT_LIST_DIR}/library_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/native_window.h ${CMAKE_CURRENT_LIST_DIR}/native_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/resource_ids.h)
set(KELBRIN_RUNNER_WIN32_LIBS shell32 ole32 advapi32 shcore dwmapi user32)
# The executable's icon group, version and manifest.
set(KELBRIN_RUNNER_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/kelbrin.rc)
# The resource script names its icon and manifest by file name.
set_source_files_properties(${KELBRIN_RUNNER_RESOURCES} PROPERTIES
  INCLUDE_DIRECTORIES ${CMAKE_CURRENT_LIST_DIR})
