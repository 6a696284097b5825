# Makes moc look at the sources again whenever the globbed list changes. moc's dependency file
# names only the sources it saw last time, so a header with Q_OBJECT that arrives later in an
# existing build folder would never be mocced (missing vtables). The list is kept in a generated
# header of the target, rewritten only when the list changes, which moc then depends on.
function(dedar_autogen_on_source_list target sources)
  string(REPLACE ";" "\n// " listing "${sources}")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.h)
  file(CONFIGURE OUTPUT ${list_file} CONTENT "// Sources of ${target}:\n// ${listing}\n")
  target_sources(${target} PRIVATE ${list_file})
endfunction()

# Precompiled headers: the Qt and standard headers most sources include are compiled once, by
# the target dedar_pch (cmake/pch/DedarPch.h), and every library and program reuses that
# header; the test programs reuse dedar_test_pch, which adds GoogleTest. Parsing these headers
# was about half of the compile time of a typical source.
option(DEDAR_PCH "Compile the common headers once (precompiled headers)" ON)
function(dedar_add_pch_target)
  if(DEDAR_PCH)
    add_library(dedar_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pch.cpp)
    target_link_libraries(dedar_pch PRIVATE Qt6::Widgets)
    target_precompile_headers(dedar_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/DedarPch.h)
  endif()
endfunction()

# dedar_use_pch(<target>): the target's sources start with the shared precompiled header.
function(dedar_use_pch target)
  if(DEDAR_PCH)
    target_precompile_headers(${target} REUSE_FROM dedar_pch)
  endif()
endfunction()

# The test programs' own sources are compiled with -Og: they only drive the libraries, which
# keep the build's optimisation, and optimising GoogleTest's expansions cost more compile time
# than the tests take to run.
set(DEDAR_TEST_COMPILE_OPTIONS $<$<NOT:$<CONFIG:Debug>>:-Og>)
function(dedar_add_test_pch_target)
  if(DEDAR_PCH)
    add_library(dedar_test_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/pch/pch.cpp)
    target_link_libraries(dedar_test_pch PRIVATE GTest::gtest Qt6::Widgets)
    target_compile_options(dedar_test_pch PRIVATE ${DEDAR_TEST_COMPILE_OPTIONS})
    target_precompile_headers(dedar_test_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/DedarTestPch.h)
  endif()
endfunction()

# dedar_test_sources(<target>): a test program's or test fixture's sources: -Og and the test
# programs' precompiled header.
function(dedar_test_sources target)
  target_compile_options(${target} PRIVATE ${DEDAR_TEST_COMPILE_OPTIONS})
  if(DEDAR_PCH)
    target_precompile_headers(${target} REUSE_FROM dedar_test_pch)
  endif()
endfunction()

# dedar_library(<target> LINKS <deps...>)
# One library per folder: every .cpp/.h directly in the calling folder belongs to it.
function(dedar_library target)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  dedar_autogen_on_source_list(${target} "${sources}")
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  dedar_use_pch(${target})
endfunction()

# dedar_test_suite(<name> LINKS <deps...>)
# One GoogleTest program per test folder, run with the offscreen platform and the
# recording dialog service (see tests/fixtures/TestMain.cpp).
function(dedar_test_suite name)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  dedar_autogen_on_source_list(${name} "${sources}")
  target_link_libraries(${name} PRIVATE dedar_test_main ${ARG_LINKS})
  dedar_test_sources(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds every sub folder of the calling folder that has a CMakeLists.txt.
function(dedar_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
