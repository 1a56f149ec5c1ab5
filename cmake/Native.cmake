# Native Linux build: the in-memory toolkit and the unit tests, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
option(HAMINAGI_SANITIZE "Build with ASan and UBSan" ON)
if(HAMINAGI_SANITIZE)
  set(HM_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(hm_core PUBLIC ${HM_SANITIZERS})
  target_link_options(hm_core PUBLIC ${HM_SANITIZERS})
  target_compile_definitions(hm_core PUBLIC HM_SANITIZED)
endif()

file(GLOB HM_MEMORY_SOURCES CONFIGURE_DEPENDS platform/memory/*.cpp)
add_library(hm_memory STATIC ${HM_MEMORY_SOURCES})
target_link_libraries(hm_memory PUBLIC hm_core)

find_package(GTest REQUIRED)
file(GLOB HM_UNIT_TESTS CONFIGURE_DEPENDS tests/unit/*.cpp)
add_executable(unit_tests ${HM_UNIT_TESTS})
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(unit_tests PRIVATE hm_memory GTest::gtest GTest::gtest_main)
include(GoogleTest)
gtest_discover_tests(unit_tests DISCOVERY_TIMEOUT 60)
