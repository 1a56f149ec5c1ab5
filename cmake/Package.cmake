# The release package: haminagi.exe, the users' guide and the licence, side by
# side at the top of one ZIP named after the version record's numbers, with
# its SHA-256 beside it:
#   cmake --build build/win --target package
# gives build/win/haminagi-VERSION-win64.zip and .zip.sha256. The same sources
# give the same bytes (cmake/Reproducible.cmake for the program,
# cmake/make_release_zip.py for the ZIP).
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The licence as a Windows user opens it, with a double click on a .txt file
# shown as written by Notepad: ours, then the notices of the runtime libraries
# that are linked into the program.
set(HM_LICENCE ${CMAKE_BINARY_DIR}/package/LICENSE.txt)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE HM_LICENCE_TEXT)
file(READ ${CMAKE_SOURCE_DIR}/docs/guide/runtime-notices.txt HM_RUNTIME_NOTICES)
file(CONFIGURE OUTPUT ${HM_LICENCE} CONTENT "${HM_LICENCE_TEXT}\n${HM_RUNTIME_NOTICES}" @ONLY
     NEWLINE_STYLE CRLF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE
             ${CMAKE_SOURCE_DIR}/docs/guide/runtime-notices.txt)

# The web address is the release's only contact: the version dialog links it
# and the guide's 連絡先 gives it. An address under example.com, .net or .org
# (reserved for examples, RFC 2606) is the placeholder of an unconfigured
# build, so configuring and every packaging run say so; the package is still
# made, for tests and trial builds.
set(HM_PLACEHOLDER_WARNING)
if(HAMINAGI_WEBSITE MATCHES "^[A-Za-z]+://([^/:]*\\.)?example\\.(com|net|org)([/:]|$)")
  set(HM_PLACEHOLDER_WARNING "HAMINAGI_WEBSITE is the placeholder ${HAMINAGI_WEBSITE}, which the \
version dialog and the guide give as the only contact address; for a release, configure with \
-DHAMINAGI_WEBSITE=https://your.site/")
  message(WARNING "${HM_PLACEHOLDER_WARNING}")
endif()

set(HM_PACKAGE ${CMAKE_BINARY_DIR}/${HAMINAGI_PACKAGE_NAME}.zip)
# A build folder in which CPack once made the package keeps CPack's settings,
# and CMake reserves the target name "package" while they are there.
file(REMOVE ${CMAKE_BINARY_DIR}/CPackConfig.cmake ${CMAKE_BINARY_DIR}/CPackSourceConfig.cmake)
# Runs every time: the entries take the time of the last commit, which can
# change while the files stay as they are.
add_custom_target(package
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/cmake/make_release_zip.py
          --output ${HM_PACKAGE} --source-dir ${CMAKE_SOURCE_DIR}
          --licence ${HM_LICENCE} --rights-notice ${HAMINAGI_COPYRIGHT}
          haminagi.exe=$<TARGET_FILE:haminagi> ${HM_GUIDE_NAME}=${HM_GUIDE}
          LICENSE.txt=${HM_LICENCE} --warning "${HM_PLACEHOLDER_WARNING}"
  DEPENDS haminagi ${HM_GUIDE} ${HM_LICENCE}
  COMMENT "Packaging ${HAMINAGI_PACKAGE_NAME}.zip"
  VERBATIM)
