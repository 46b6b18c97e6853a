# Checks that every folder's sources include only headers of their own folder or of lower layers
# (the layers of cmake/ReelhueLayers.cmake), so that platform/ includes no subsystem header,
# editor/ nothing of the feature folders above it, and no feature folder another beside it; and
# that the main screen's flows (editor/*Flow.h, editor/*Flow.cpp) see the screen through its
# interface, editor/MainScreen.h, never through the screen's own header.
#
#   cmake -DSOURCE_DIR=<tree> -P cmake/CheckIncludes.cmake
#
# Lists every include that breaks either rule and fails when there is one.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ReelhueLayers.cmake)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -P CheckIncludes.cmake")
endif()

set(folders "")
foreach(entry IN LISTS REELHUE_LAYERS)
    string(REPLACE ":" ";" fields "${entry}")
    list(GET fields 0 folder)
    list(GET fields 2 layer)
    list(APPEND folders ${folder})
    set(layer_of_${folder} ${layer})
endforeach()

# Sets `out` to the folder of the table that holds `path` (the longest that is a prefix of
# it), or to the empty string.
function(folder_of out path)
    set(best "")
    foreach(folder IN LISTS folders)
        string(LENGTH "${folder}" length)
        string(LENGTH "${best}" best_length)
        string(SUBSTRING "${path}/" 0 ${length} head)
        if(head STREQUAL folder AND length GREATER best_length)
            string(SUBSTRING "${path}" ${length} 1 next)
            if(next STREQUAL "/")
                set(best ${folder})
            endif()
        endif()
    endforeach()
    set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(screen_header editor/CaptureViewController.h)
set(flow_source "^editor/[A-Za-z]+Flows?\\.(h|cpp)$")

set(violations "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
        ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        # A file in a subfolder with a line of its own belongs to that subfolder.
        folder_of(owner ${source})
        if(NOT owner STREQUAL folder)
            continue()
        endif()
        file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" header "${line}")
            if(header STREQUAL screen_header AND source MATCHES "${flow_source}")
                list(APPEND violations
                    "${source} includes ${header} (a flow sees the screen through editor/MainScreen.h)")
            endif()
            folder_of(target ${header})
            if(target STREQUAL "")
                continue()
            endif()
            if(NOT target STREQUAL folder AND NOT layer_of_${target} LESS layer_of_${folder})
                list(APPEND violations "${source} includes ${header}")
            endif()
        endforeach()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Includes that point to a higher layer or across one "
                        "(see cmake/ReelhueLayers.cmake), or into the main screen from one of "
                        "its flows:\n"
                        "  ${text}")
endif()
message(STATUS "Every include points to its own folder or a lower layer; no flow includes the main screen.")
