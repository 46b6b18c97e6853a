# Runs the configure step's link check on made-up links and says whether it accepted them.
#
#   cmake -DLINKS="<library>=<linked>,<linked>/<library>=..." -P CheckLinks.cmake
#
# Libraries are checked in the order given, as the folders are added.

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/ReelhueLayers.cmake)

string(REPLACE "/" ";" libraries "${LINKS}")
foreach(entry IN LISTS libraries)
    string(REPLACE "=" ";" fields "${entry}")
    list(GET fields 0 name)
    list(LENGTH fields count)
    set(linked "")
    if(count GREATER 1)
        list(GET fields 1 linked)
        string(REPLACE "," ";" linked "${linked}")
    endif()
    reelhue_check_layers(${name} ${linked})
endforeach()
message(STATUS "links accepted")
