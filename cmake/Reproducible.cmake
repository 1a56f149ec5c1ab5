# The Windows build gives the same bytes from the same sources, wherever the
# sources and the build folder are: no folder path inside the objects, and no
# link time in the program's PE header (its time stamp is left 0, so that its
# checksum depends on the code alone).
if(WIN32 AND NOT MSVC)
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/= -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
  add_link_options(-Wl,--no-insert-timestamp)
endif()
