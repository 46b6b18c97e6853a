# Helpers that keep each folder's CMakeLists.txt down to its file list.

include(ReelhueLayers)

# Adds a folder when it has a CMakeLists.txt, so folders can land one at a time.
function(reelhue_add_folder folder)
    if(EXISTS ${CMAKE_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${folder})
    endif()
endfunction()

# Precompiled headers: the outside headers are compiled once per build tree by a small target
# of their own and reused by every target, which all share its compiler flags. A precompiled
# header is only loaded where every macro it was made with is defined the same way, so each
# one is made with the definitions that all of its users have: the libraries' with Qt Core's
# alone (the Gui, Widgets and FFmpeg headers are found without their definitions), the tests'
# with Qt Widgets' and GoogleTest's.
if(REELHUE_PCH)
    set(pch_source ${CMAKE_BINARY_DIR}/precompiled/Empty.cpp)
    file(CONFIGURE OUTPUT ${pch_source} CONTENT "")
    foreach(kind IN ITEMS library test)
        add_library(reelhue_pch_${kind} OBJECT ${pch_source})
        set_target_properties(reelhue_pch_${kind} PROPERTIES AUTOMOC OFF UNITY_BUILD OFF)
        target_include_directories(reelhue_pch_${kind} SYSTEM PRIVATE
            $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
            $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>
            $<TARGET_PROPERTY:PkgConfig::FFMPEG,INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
    target_link_libraries(reelhue_pch_library PRIVATE Qt6::Core)
    target_link_libraries(reelhue_pch_test PRIVATE Qt6::Widgets GTest::gtest)
    target_precompile_headers(reelhue_pch_library PRIVATE
        ${CMAKE_SOURCE_DIR}/cmake/precompiled/LibraryHeaders.h)
    target_precompile_headers(reelhue_pch_test PRIVATE
        ${CMAKE_SOURCE_DIR}/cmake/precompiled/TestHeaders.h)
endif()

# reelhue_use_precompiled_headers(target library|test): loads the shared precompiled headers.
# Call it from the folder that defines the target.
function(reelhue_use_precompiled_headers target kind)
    if(REELHUE_PCH)
        target_precompile_headers(${target} REUSE_FROM reelhue_pch_${kind})
        # Most targets have no Qt object, so their moc file is empty and loading the headers
        # would cost more than the whole file; the others parse just what they include.
        set_source_files_properties(
            ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
            PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
endfunction()

# reelhue_library(name SOURCES ... LIBS ...): one static library per folder.
function(reelhue_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    reelhue_check_layers(${name} ${ARG_LIBS})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    reelhue_use_precompiled_headers(${name} library)
endfunction()

# Environment every test runs in: headless Qt, surfaceless EGL, private folders.
function(reelhue_test_environment out)
    set(${out}
        QT_QPA_PLATFORM=offscreen
        EGL_PLATFORM=surfaceless
        REELHUE_RESOURCES=${REELHUE_RESOURCE_DIR}
        REELHUE_TEST_HOME=${CMAKE_BINARY_DIR}/test-home
        REELHUE_ANIMATIONS=instant
        PARENT_SCOPE)
endfunction()

# Writes the test environment as C++ initialisers ({"NAME", "value"},) that the shared test
# main applies before anything else runs, so a test gets it however it is started.
function(reelhue_write_test_environment file)
    reelhue_test_environment(env)
    set(text "")
    foreach(assignment IN LISTS env)
        string(FIND "${assignment}" "=" split)
        string(SUBSTRING "${assignment}" 0 ${split} name)
        math(EXPR start "${split} + 1")
        string(SUBSTRING "${assignment}" ${start} -1 value)
        string(REPLACE "\\" "\\\\" value "${value}")
        string(REPLACE "\"" "\\\"" value "${value}")
        string(APPEND text "{\"${name}\", \"${value}\"},\n")
    endforeach()
    file(CONFIGURE OUTPUT ${file} CONTENT "${text}" @ONLY)
endfunction()

# reelhue_test(name LABEL label SOURCES ... LIBS ...): one GoogleTest executable per folder.
function(reelhue_test name)
    cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    if(NOT ARG_SOURCES MATCHES "main\\.cpp")
        target_link_libraries(${name} PRIVATE reelhue_test_main)
    endif()
    reelhue_use_precompiled_headers(${name} test)
    gtest_discover_tests(${name}
        PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300
        DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST)
    if(TARGET reelhue_resources)
        add_dependencies(${name} reelhue_resources)
    endif()
endfunction()
