# Cross build for Windows x64 with clang, on the MinGW-w64 headers, runtime
# and C++ library that the GCC build uses (posix thread model). It builds
# every target, so that a second compiler reads all of the code; the tests
# run from the GCC build.
#
# Debian's clang 14 needs three things it does not find by itself:
# - the C++ headers: it looks for GCC's under a directory named by a bare
#   version number, where Debian names them 12-posix and 12-win32;
# - for the same reason, GCC's library directory (libstdc++, libgcc);
# - winpthread, which GCC's posix libraries call: GCC's driver links it
#   always, clang's only when given -pthread.
# GNU ld then warns, linking the Windows tests, that a few type-information
# sections of libstdc++ differ in size from clang's copies of the same names
# ("duplicate section ... has different size"); it keeps the first copy.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(HM_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${HM_MINGW_TRIPLE})
set(CMAKE_CXX_COMPILER_TARGET ${HM_MINGW_TRIPLE})
set(CMAKE_RC_COMPILER ${HM_MINGW_TRIPLE}-windres)
set(CMAKE_DLLTOOL ${HM_MINGW_TRIPLE}-dlltool)

# The GCC of the MinGW build, as its own driver reports it.
execute_process(COMMAND ${HM_MINGW_TRIPLE}-g++-posix -print-libgcc-file-name
                OUTPUT_VARIABLE HM_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
get_filename_component(HM_GCC_DIR ${HM_LIBGCC} DIRECTORY)
set(HM_CXX_HEADERS ${HM_GCC_DIR}/include/c++)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${HM_CXX_HEADERS} ${HM_CXX_HEADERS}/${HM_MINGW_TRIPLE}
    ${HM_CXX_HEADERS}/backward)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-L${HM_GCC_DIR} -pthread")

set(CMAKE_FIND_ROOT_PATH /usr/${HM_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
