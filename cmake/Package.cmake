# The release: one zip, named with the version, of kelvadin.exe (stripped)
# with the README, the licence and the change log as text files with CR LF
# line ends, for Notepad.
#   cmake --build --preset windows --target package

set(kelvadin_package_docs)
foreach(doc README.md LICENSE CHANGELOG.md)
  get_filename_component(stem ${doc} NAME_WE)
  set(source ${PROJECT_SOURCE_DIR}/${doc})
  set(text_file ${PROJECT_BINARY_DIR}/package/${stem}.txt)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${text_file} "${text}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  list(APPEND kelvadin_package_docs ${text_file})
endforeach()

install(TARGETS kelvadin RUNTIME DESTINATION .)
install(FILES ${kelvadin_package_docs} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME kelvadin)
set(CPACK_PACKAGE_VENDOR "the Kelvadin developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME kelvadin-${PROJECT_VERSION}-win64)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
include(CPack)
