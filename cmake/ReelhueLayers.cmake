# The one-way dependency rule between the folders' libraries.
#
# Every folder is in a layer; a library may link libraries of its own layer or of lower ones,
# never of a higher one, and no chain of links may lead back to where it started. The same
# table serves the include check (cmake/CheckIncludes.cmake): a folder's sources include only
# headers of folders that their library may link.
#
#   platform/core                                   0
#   platform/gl, platform/net                       1
#   platform/gpu, platform/video                    2
#   platform/media                                  3
#   platform/ui, platform/capture                   4
#   engine                                          10
#   editor                                          20
#   shared                                          25
#   tools                                           30
#   screens (its headers), screens/trim, screens/camera, screens/side, screens/vine   40
#   canvas, geometry                                50
#   dubbing                                         60
#   app                                             70
#
# A new folder with a library gets a line here: "<folder>:<library>:<layer>".
set(REELHUE_LAYERS
    platform/core:reelhue_core:0
    platform/gl:reelhue_gl:1
    platform/net:reelhue_net:1
    platform/gpu:reelhue_gpu:2
    platform/video:reelhue_video:2
    platform/media:reelhue_media:3
    platform/ui:reelhue_ui:4
    platform/capture:reelhue_capture:4
    engine:reelhue_engine:10
    editor:reelhue_editor:20
    shared:reelhue_shared:25
    tools:reelhue_tools:30
    screens:reelhue_screens:40
    screens/trim:reelhue_trim:40
    screens/camera:reelhue_camera:40
    screens/side:reelhue_side:40
    screens/vine:reelhue_vine:40
    canvas:reelhue_canvas:50
    geometry:reelhue_geometry:50
    dubbing:reelhue_dubbing:60
    app:reelhue_app:70)

# Sets `out` to the layer of `library`, or to the empty string when the table lacks it.
function(reelhue_layer_of_library out library)
    set(found "")
    foreach(entry IN LISTS REELHUE_LAYERS)
        string(REPLACE ":" ";" fields "${entry}")
        list(GET fields 1 name)
        if(name STREQUAL library)
            list(GET fields 2 found)
        endif()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Fails when the last library of `chain` (a list of libraries, each linking the next) reaches
# `start` again through the links recorded so far.
function(reelhue_find_cycle start chain)
    list(GET chain -1 library)
    get_property(links GLOBAL PROPERTY REELHUE_LINKS_${library})
    foreach(next IN LISTS links)
        if(next STREQUAL start)
            list(APPEND chain ${next})
            list(JOIN chain " -> " text)
            message(FATAL_ERROR "The folders' libraries link in a cycle:\n"
                                "  ${text}\n"
                                "Dependencies point one way; see docs/architecture.md.")
        endif()
        if(NOT next IN_LIST chain)
            reelhue_find_cycle(${start} "${chain};${next}")
        endif()
    endforeach()
endfunction()

# Checks the links of the folder library `name` against the layers and records them, so that a
# later library closing a cycle is refused too. Links that are not the project's own libraries
# (Qt, FFmpeg, ...) are not the rule's business.
function(reelhue_check_layers name)
    reelhue_layer_of_library(own ${name})
    if(own STREQUAL "")
        message(FATAL_ERROR "A folder library has no layer:\n"
                            "  ${name} has no layer\n"
                            "Add its folder to REELHUE_LAYERS in cmake/ReelhueLayers.cmake.")
    endif()
    set(recorded "")
    foreach(library IN LISTS ARGN)
        if(NOT library MATCHES "^reelhue_")
            continue()
        endif()
        reelhue_layer_of_library(layer ${library})
        if(layer STREQUAL "")
            message(FATAL_ERROR "A folder library links a library without a layer:\n"
                                "  ${name} links ${library}, which has no layer\n"
                                "Add its folder to REELHUE_LAYERS in cmake/ReelhueLayers.cmake.")
        endif()
        if(layer GREATER own)
            message(FATAL_ERROR "A folder library links a higher layer:\n"
                                "  ${name} (layer ${own}) links ${library} (layer ${layer})\n"
                                "A library may link only its own layer or lower ones; reach a "
                                "higher one through a factory that app/ hands in (see "
                                "docs/architecture.md).")
        endif()
        list(APPEND recorded ${library})
    endforeach()
    set_property(GLOBAL APPEND PROPERTY REELHUE_LINKS_${name} ${recorded})
    reelhue_find_cycle(${name} ${name})
endfunction()
