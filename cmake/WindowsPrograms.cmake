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

# A desktop program's icon in Explorer, the Start menu and the title bar:
# the Linux icon's pictures (packaging/icons/NAME-*.png) made into an .ico
# when building. IDI_ICON1 is the name Qt looks for as the windows' icon.
function(tools_windows_icon target name)
  if(NOT WIN32)
    return()
  endif()
  find_program(TOOLS_CONVERT convert REQUIRED)
  set(icons ${PROJECT_SOURCE_DIR}/packaging/icons)
  set(ico ${CMAKE_CURRENT_BINARY_DIR}/${name}.ico)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}-icon.rc)
  set(object ${CMAKE_CURRENT_BINARY_DIR}/${name}-icon.o)
  file(WRITE ${rc} "IDI_ICON1 ICON \"${ico}\"\n")
  add_custom_command(OUTPUT ${object}
    COMMAND ${TOOLS_CONVERT} ${icons}/${name}-256.png ${icons}/${name}-48.png
            ( ${icons}/${name}-48.png -resize 32x32 ) ( ${icons}/${name}-48.png -resize 16x16 ) ${ico}
    COMMAND ${CMAKE_RC_COMPILER} -O coff ${rc} ${object}
    DEPENDS ${icons}/${name}-256.png ${icons}/${name}-48.png
    VERBATIM)
  set_source_files_properties(${object} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  target_sources(${target} PRIVATE ${object})
endfunction()
