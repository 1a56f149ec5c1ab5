# Native Linux build: the in-memory toolkit and the unit tests, under
# AddressSanitizer and UndefinedBehaviorSanitizer; or, with HAMINAGI_FUZZ and
# clang, the fuzz targets on the same libraries.
option(HAMINAGI_SANITIZE "Build with ASan and UBSan" ON)
option(HAMINAGI_FUZZ "Build the libFuzzer targets instead of the unit tests (clang)" OFF)
if(HAMINAGI_FUZZ)
  set(HM_SANITIZERS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
elseif(HAMINAGI_SANITIZE)
  set(HM_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
endif()
if(HM_SANITIZERS)
  target_compile_options(hm_core PUBLIC ${HM_SANITIZERS})
  target_link_options(hm_core PUBLIC ${HM_SANITIZERS})
  target_compile_definitions(hm_core PUBLIC HM_SANITIZED)
endif()

if(HAMINAGI_FUZZ)
  add_subdirectory(tests/fuzz)
  return()
endif()

find_package(GTest REQUIRED)
file(GLOB HM_UNIT_TESTS CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${HM_UNIT_TESTS})
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(unit_tests PRIVATE hm_memory GTest::gtest GTest::gtest_main)
# The guide, the change log and the licence, which a test checks against the program.
target_compile_definitions(unit_tests PRIVATE HM_GUIDE_FILE="${HM_GUIDE}"
                           HM_CHANGELOG_FILE="${CMAKE_SOURCE_DIR}/CHANGELOG.md"
                           HM_LICENCE_FILE="${CMAKE_SOURCE_DIR}/LICENSE")
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)
