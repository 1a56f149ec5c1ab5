# The program is built small: optimised for size, each function and object in
# a section of its own so that the linker drops those nothing calls, and the
# shipped file stripped of its symbols. The link map beside the program
# (haminagi.map, read by bench/linkmap.py) shows what each object brings.
set(CMAKE_C_FLAGS_RELEASE "-Os -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
