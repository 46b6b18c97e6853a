# Helpers that keep each folder's CMakeLists.txt down to its file list.

include(ReelhueLayers)

# Adds a folder of the calling folder when it has a CMakeLists.txt, so folders can land one at
# a time.
function(reelhue_add_folder folder)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
        add_subdirectory(${folder})
    endif()
endfunction()

# reelhue_library(name SOURCES ... LIBS ...): one static library per folder.
function(reelhue_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    reelhue_check_layers(${name} ${ARG_LIBS})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

# The program, the tests and the benchmarks read the generated resources when they run, not
# when they compile: only their link step waits for the resources (a target-level dependency
# would hold back their compiling until the generator is built and has run).
function(reelhue_uses_resources target)
    get_property(files GLOBAL PROPERTY REELHUE_GENERATED_RESOURCES)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${files})
endfunction()

# Environment every test runs in: headless Qt, surfaceless EGL, private folders. A test run
# keeps a process exporting on every core, so each export's encoder starts two threads, not one
# and a half per core: the test step then takes about a twentieth less CPU time
# (docs/benchmarks.md).
function(reelhue_test_environment out)
    set(${out}
        QT_QPA_PLATFORM=offscreen
        EGL_PLATFORM=surfaceless
        REELHUE_RESOURCES=${REELHUE_RESOURCE_DIR}
        REELHUE_TEST_HOME=${CMAKE_BINARY_DIR}/test-home
        REELHUE_ANIMATIONS=instant
        REELHUE_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots
        REELHUE_ENCODER_THREADS=2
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

# Test processes per test executable, unless its reelhue_test() names its own SHARDS: the
# executables whose cases take longest name more, so that no single process is left running
# alone at the end of a run.
set(REELHUE_TEST_SHARDS 3 CACHE STRING "Processes each test executable's cases are split across")

# reelhue_test(name LABEL label [SHARDS n] [COST s] [REGISTER OFF] [MAIN file] SOURCES ... LIBS
# ...): one GoogleTest executable per folder. It links the shared test helpers
# (tests/CMakeLists.txt) and runs the shared test main, or the main() of MAIN's file when it names
# one. Its cases run in a few processes, not one each: starting a test process (Qt, EGL, the
# sanitizers' runtime) costs about as much as an average case, and there are hundreds of cases.
# GoogleTest's sharding deals the cases out over SHARDS processes ("<name>.<index>" in CTest,
# labelled `label`), so `ctest -j` keeps every core busy. One case: run the executable with
# --gtest_filter=Suite.Case.
function(reelhue_test name)
    cmake_parse_arguments(ARG "" "LABEL;SHARDS;COST;REGISTER;MAIN" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES} ${ARG_MAIN})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} reelhue_test_support GTest::gtest GTest::gmock)
    if(NOT ARG_MAIN)
        target_link_libraries(${name} PRIVATE reelhue_test_main)
    endif()
    if(REELHUE_TSAN)
        # Compiled into the executable itself, whose own clone() must come first (see the file).
        target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/ThreadSanitizerClone.cpp)
        target_link_libraries(${name} PRIVATE ${CMAKE_DL_LIBS})
    endif()
    reelhue_uses_resources(${name})
    # REGISTER OFF builds the executable without giving CTest its entries: a folder that
    # registers some of its cases itself (reelhue_test_entries).
    if(DEFINED ARG_REGISTER AND NOT ARG_REGISTER)
        return()
    endif()
    reelhue_test_entries(${name} LABEL ${ARG_LABEL} SHARDS ${ARG_SHARDS} COST ${ARG_COST})
endfunction()

# reelhue_test_entries(name LABEL label [SHARDS n] [COST s] [FILTER pattern ENTRY entry]): the
# CTest entries of a test executable, its cases (those FILTER matches, as --gtest_filter takes
# it) dealt out over SHARDS processes named "<entry>.<index>" (the executable's name by default).
#
# COST is about how many seconds one of those processes takes in the sanitizer run. `ctest -j`
# starts the costliest entries first, but it learns what they cost only from a run in the same
# tree: in a fresh tree it starts them in the order they were added, and the longest ones,
# added last, ran on alone at the end of the run. Entries without a COST go after those with.
function(reelhue_test_entries name)
    cmake_parse_arguments(ARG "" "LABEL;SHARDS;COST;FILTER;ENTRY" "" ${ARGN})
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS ${REELHUE_TEST_SHARDS})
    endif()
    if(NOT ARG_ENTRY)
        set(ARG_ENTRY ${name})
    endif()
    set(filter)
    if(ARG_FILTER)
        set(filter --gtest_filter=${ARG_FILTER})
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(index RANGE ${last})
        add_test(NAME ${ARG_ENTRY}.${index} COMMAND ${name} ${filter})
        # A shard runs many cases, so its time limit is that of a long run, not of one case.
        # Its cases run in a random order, whose seed GoogleTest prints, so a case that leans
        # on what an earlier one left behind fails and can be replayed.
        set_tests_properties(${ARG_ENTRY}.${index} PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 1500
            ENVIRONMENT
            "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${index};GTEST_SHUFFLE=1")
        if(ARG_COST)
            set_tests_properties(${ARG_ENTRY}.${index} PROPERTIES COST ${ARG_COST})
        endif()
    endforeach()
endfunction()
