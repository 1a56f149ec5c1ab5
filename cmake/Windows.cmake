# Windows x64 build with MinGW-w64: the program and the Windows tests, which
# CTest runs through Wine.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601)
include(cmake/Size.cmake)

# The DLLs that are not among the system's known DLLs are delay-loaded: the
# loader would otherwise look for them beside the program before the entry
# point could restrict the search to the system folder. The COM libraries that
# a screen reader's questions need are known DLLs, but are delay-loaded too,
# so that a start nobody reads costs nothing more. Each gets an import
# library built from the list of functions we call.
set(HM_DELAY_LOADED comctl32 uxtheme winmm oleacc ole32 oleaut32)
set(HM_WIN32_LIBS imm32 shlwapi version)
foreach(dll IN LISTS HM_DELAY_LOADED)
  set(def ${CMAKE_SOURCE_DIR}/cmake/delayload/${dll}.def)
  set(lib ${CMAKE_BINARY_DIR}/delayload/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delayload
    COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${lib}
    DEPENDS ${def} VERBATIM)
  add_custom_target(${dll}_delay_lib DEPENDS ${lib})
  add_library(${dll}_delay STATIC IMPORTED)
  set_target_properties(${dll}_delay PROPERTIES IMPORTED_LOCATION ${lib})
  add_dependencies(${dll}_delay ${dll}_delay_lib)
  list(PREPEND HM_WIN32_LIBS ${dll}_delay)
endforeach()

file(GLOB HM_WIN32_SOURCES CONFIGURE_DEPENDS platform/win32/*.cpp)
add_library(hm_win32 STATIC ${HM_WIN32_SOURCES})
target_link_libraries(hm_win32 PUBLIC hm_core ${HM_WIN32_LIBS})

# The resource script names its pictures and manifest; rebuild it when they change.
file(GLOB HM_RESOURCE_FILES CONFIGURE_DEPENDS resources/*.ico resources/*.bmp resources/*.manifest)
set_source_files_properties(resources/haminagi.rc PROPERTIES OBJECT_DEPENDS "${HM_RESOURCE_FILES}")

add_executable(haminagi WIN32 app/WinMain.cpp resources/haminagi.rc)
target_include_directories(haminagi PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(haminagi PRIVATE hm_win32)
target_link_options(haminagi PRIVATE -static -municode -mwindows $<$<CONFIG:Release>:-s>
                    -Wl,-Map=$<TARGET_FILE_DIR:haminagi>/haminagi.map)

# GoogleTest from the Debian sources, cross-built.
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
target_compile_options(gtest PRIVATE -Wno-error)
target_compile_options(gtest_main PRIVATE -Wno-error)

file(GLOB HM_WINDOWS_TESTS CONFIGURE_DEPENDS tests/windows/*.cpp)
add_executable(windows_tests ${HM_WINDOWS_TESTS} resources/haminagi.rc)
target_include_directories(windows_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(windows_tests PRIVATE hm_win32 hm_memory gtest gtest_main oleacc)
target_link_options(windows_tests PRIVATE -static)
# The resource tests read the built program.
add_dependencies(windows_tests haminagi)
# Each test is a CTest entry of its own, listed from the built tests when CTest
# starts. They run in the Wine virtual desktop that the test prefixes give
# windows_tests.exe (prepare_wine, scripts/lib/common.sh), which CTest opens
# first and closes last: there a window shows, takes the focus and goes
# without waiting on an X window manager.
include(GoogleTest)
set(HM_DESKTOP ${CMAKE_SOURCE_DIR}/tests/windows/virtual_desktop.sh)
set(HM_DESKTOP_PID ${CMAKE_BINARY_DIR}/virtual_desktop.pid)
add_test(NAME virtual_desktop_open COMMAND ${HM_DESKTOP} open ${HM_DESKTOP_PID})
add_test(NAME virtual_desktop_close COMMAND ${HM_DESKTOP} close ${HM_DESKTOP_PID})
set_tests_properties(virtual_desktop_open PROPERTIES FIXTURES_SETUP virtual_desktop)
set_tests_properties(virtual_desktop_close PROPERTIES FIXTURES_CLEANUP virtual_desktop)
set(HM_ON_ROOT_TESTS Form2WindowsTest.KeptInFrontOfTheSettingsDialogExactlyWhenTheBoxWasSetAtCreation)
list(JOIN HM_ON_ROOT_TESTS ":" HM_ON_ROOT_FILTER)
gtest_discover_tests(windows_tests TEST_FILTER "-${HM_ON_ROOT_FILTER}" DISCOVERY_MODE PRE_TEST
                     PROPERTIES RUN_SERIAL TRUE TIMEOUT 120 FIXTURES_REQUIRED virtual_desktop)
# The tests that read what the screen shows run on the X screen itself: a
# virtual desktop's screen device context holds only its own background, not
# the windows on it. A copy of the tests under another name runs outside the
# desktop.
set(HM_ON_ROOT_EXE $<TARGET_FILE_DIR:windows_tests>/windows_tests_on_root.exe)
add_custom_command(TARGET windows_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:windows_tests> ${HM_ON_ROOT_EXE})
foreach(test IN LISTS HM_ON_ROOT_TESTS)
  add_test(NAME ${test}.on_root
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} ${HM_ON_ROOT_EXE} --gtest_filter=${test})
  set_tests_properties(${test}.on_root PROPERTIES RUN_SERIAL TRUE TIMEOUT 120)
endforeach()
# The program's imports against the reviewed list of them (the MinGW build's:
# another compiler's runtime imports other functions).
if(NOT MSVC)
  add_test(NAME program_imports
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/windows/check_imports.py $<TARGET_FILE:haminagi>)
endif()

add_subdirectory(tests/e2e/inspector)
add_subdirectory(bench)
include(cmake/Package.cmake)
