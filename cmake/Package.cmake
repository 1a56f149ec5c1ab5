# The release package: haminagi.exe and the users' guide, side by side at the
# top of one ZIP named after the version record's numbers:
#   cmake --build build/win --target package
# The version is read from resources/Version.h, which the program, its
# version record and the guide share.
file(STRINGS ${CMAKE_SOURCE_DIR}/resources/Version.h HM_VERSION_LINE
     REGEX "^#define HAMINAGI_VERSION_TEXT ")
string(REGEX REPLACE "^.*\"([^\"]+)\".*$" "\\1" HAMINAGI_VERSION_TEXT "${HM_VERSION_LINE}")
if(NOT HAMINAGI_VERSION_TEXT MATCHES "^[0-9][0-9.]*$")
  message(FATAL_ERROR "no HAMINAGI_VERSION_TEXT in resources/Version.h")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/resources/Version.h)

# The guide is kept as UTF-8 with a byte order mark; it is packaged with CRLF
# line ends, so that Notepad on every Windows shows it as written.
set(HM_GUIDE "お読みください.txt")
configure_file(${CMAKE_SOURCE_DIR}/docs/guide/${HM_GUIDE}.in ${CMAKE_BINARY_DIR}/package/${HM_GUIDE}
               @ONLY NEWLINE_STYLE CRLF)

install(TARGETS haminagi RUNTIME DESTINATION .)
install(FILES ${CMAKE_BINARY_DIR}/package/${HM_GUIDE} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME haminagi)
set(CPACK_PACKAGE_VERSION ${HAMINAGI_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME haminagi-${HAMINAGI_VERSION_TEXT}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
include(CPack)
