# The users' guide, configured from docs/guide/ in every build: the Windows
# build packages it, the native tests check it against the program's tables.
# Its version comes from resources/Version.h, which the program, its version
# record and the guide share; its 更新履歴 section from CHANGELOG.md.
file(STRINGS ${CMAKE_SOURCE_DIR}/resources/Version.h HM_VERSION_LINE
     REGEX "^#define HAMINAGI_VERSION_TEXT ")
string(REGEX REPLACE "^.*\"([^\"]+)\".*$" "\\1" HAMINAGI_VERSION_TEXT "${HM_VERSION_LINE}")
if(NOT HAMINAGI_VERSION_TEXT MATCHES "^[0-9][0-9.]*$")
  message(FATAL_ERROR "no HAMINAGI_VERSION_TEXT in resources/Version.h")
endif()
set(HAMINAGI_PACKAGE_NAME haminagi-${HAMINAGI_VERSION_TEXT}-win64)

# The change log's sections as plain text: a version heading "## X" becomes
# the line "X", an item "- text" the line "・text"; its continuation lines,
# indented by two blanks, stay under the text. What comes before the first
# version is the file's own introduction and is left out.
file(READ ${CMAKE_SOURCE_DIR}/CHANGELOG.md HM_CHANGELOG)
string(FIND "${HM_CHANGELOG}" "\n## " HM_FIRST_VERSION)
if(HM_FIRST_VERSION EQUAL -1)
  message(FATAL_ERROR "CHANGELOG.md has no version section (## VERSION)")
endif()
math(EXPR HM_FIRST_VERSION "${HM_FIRST_VERSION} + 1")
string(SUBSTRING "${HM_CHANGELOG}" ${HM_FIRST_VERSION} -1 HAMINAGI_HISTORY)
string(REGEX REPLACE "(^|\n)## " "\\1" HAMINAGI_HISTORY "${HAMINAGI_HISTORY}")
string(REGEX REPLACE "(^|\n)- " "\\1・" HAMINAGI_HISTORY "${HAMINAGI_HISTORY}")
string(REPLACE "`" "" HAMINAGI_HISTORY "${HAMINAGI_HISTORY}")
string(STRIP "${HAMINAGI_HISTORY}" HAMINAGI_HISTORY)

# Kept as UTF-8 with a byte order mark, written with CRLF line ends so that
# Notepad on every Windows shows it as written. The settings are filled in
# first and the line ends set after, so that the history's lines get CRLF too.
set(HM_GUIDE_NAME "お読みください.txt")
set(HM_GUIDE ${CMAKE_BINARY_DIR}/package/${HM_GUIDE_NAME})
set(HM_GUIDE_SOURCE ${CMAKE_SOURCE_DIR}/docs/guide/${HM_GUIDE_NAME}.in)
file(READ ${HM_GUIDE_SOURCE} HM_GUIDE_TEXT)
string(CONFIGURE "${HM_GUIDE_TEXT}" HM_GUIDE_TEXT @ONLY)
file(CONFIGURE OUTPUT ${HM_GUIDE} CONTENT "${HM_GUIDE_TEXT}" @ONLY NEWLINE_STYLE CRLF)

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${HM_GUIDE_SOURCE}
             ${CMAKE_SOURCE_DIR}/resources/Version.h ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
