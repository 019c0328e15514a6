# On Windows every program of this build, the tests included, links the
# compiled manifest (packaging/windows/programs.manifest): UTF-8 as the ANSI
# code page and long paths. It is compiled once when configuring.
if(WIN32)
  set(tools_manifest_object ${CMAKE_BINARY_DIR}/programs-manifest.o)
  execute_process(
    COMMAND ${CMAKE_RC_COMPILER} -O coff -I ${PROJECT_SOURCE_DIR}/packaging/windows
            ${PROJECT_SOURCE_DIR}/packaging/windows/programs.rc ${tools_manifest_object}
    RESULT_VARIABLE tools_manifest_result)
  if(NOT tools_manifest_result EQUAL 0)
    message(FATAL_ERROR "windres could not compile packaging/windows/programs.rc")
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/packaging/windows/programs.rc
               ${PROJECT_SOURCE_DIR}/packaging/windows/programs.manifest)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${tools_manifest_object}")
  # gtest_discover_tests would run every test program through Wine while
  # building; the Windows suite runs them whole instead.
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
