# Windows x64 build with MinGW-w64: the program and the Windows tests, which
# CTest runs through Wine.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00)
set(HM_WIN32_LIBS comctl32 winmm shlwapi version uxtheme)

file(GLOB HM_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
list(FILTER HM_WIN32_SOURCES EXCLUDE REGEX ".*/WinMain\\.cpp$")
add_library(hm_win32 STATIC ${HM_WIN32_SOURCES})
target_link_libraries(hm_win32 PUBLIC hm_core ${HM_WIN32_LIBS})

# The in-memory services, so that Windows tests can put real windows on a
# platform whose files and sounds they control.
file(GLOB HM_MEMORY_SOURCES CONFIGURE_DEPENDS platform/memory/*.cpp)
add_library(hm_memory STATIC ${HM_MEMORY_SOURCES})
target_link_libraries(hm_memory PUBLIC hm_core)

# The resource script names its pictures and manifest; rebuild it when they change.
file(GLOB HM_RESOURCE_FILES CONFIGURE_DEPENDS resources/*.ico resources/*.bmp resources/*.manifest)
set_source_files_properties(resources/haminagi.rc PROPERTIES OBJECT_DEPENDS "${HM_RESOURCE_FILES}")

add_executable(haminagi WIN32 platform/win32/WinMain.cpp resources/haminagi.rc)
target_include_directories(haminagi PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(haminagi PRIVATE hm_win32)
target_link_options(haminagi PRIVATE -static -municode -mwindows)

# GoogleTest from the Debian sources, cross-built.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)

file(GLOB HM_WINDOWS_TESTS CONFIGURE_DEPENDS tests/windows/*.cpp)
add_executable(windows_tests ${HM_WINDOWS_TESTS} resources/haminagi.rc)
target_include_directories(windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(windows_tests PRIVATE hm_win32 hm_memory gtest gtest_main)
target_link_options(windows_tests PRIVATE -static)
add_test(NAME windows_tests COMMAND windows_tests --gtest_brief=1)
set_tests_properties(windows_tests PROPERTIES TIMEOUT 600)

add_subdirectory(tests/e2e/inspector)
add_subdirectory(bench)
