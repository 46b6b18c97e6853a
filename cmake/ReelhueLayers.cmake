# The one-way dependency rule between the folders' libraries.
#
# Every folder is in a layer; a library may link libraries of lower layers only, never of its
# own layer or a higher one: folders of one layer stand side by side, and what two of them share
# lies a layer below them. So no chain of links can lead back to where it started. The same
# table serves the include check (cmake/CheckIncludes.cmake): a folder's sources include only
# their own folder's headers and those of folders that their library may link.
#
#   platform/core                                   0
#   platform/gl, platform/net                       1
#   platform/gpu, platform/video                    2
#   platform/media                                  3
#   platform/ui, platform/capture                   4
#   engine                                          10
#   editor                                          20
#   shared                                          25
#   the feature folders: tools, geometry, canvas, dubbing, screens (its headers),
#     screens/trim, screens/camera, screens/side, screens/vine                       30
#   app                                             40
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
    geometry:reelhue_geometry:30
    canvas:reelhue_canvas:30
    dubbing:reelhue_dubbing:30
    screens:reelhue_screens:30
    screens/trim:reelhue_trim:30
    screens/camera:reelhue_camera:30
    screens/side:reelhue_side:30
    screens/vine:reelhue_vine:30
    app:reelhue_app:40)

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

# Checks the links of the folder library `name` against the layers. Links that are not the
# project's own libraries (Qt, FFmpeg, ...) are not the rule's business.
function(reelhue_check_layers name)
    reelhue_layer_of_library(own ${name})
    if(own STREQUAL "")
        message(FATAL_ERROR "A folder library has no layer:\n"
                            "  ${name} has no layer\n"
                            "Add its folder to REELHUE_LAYERS in cmake/ReelhueLayers.cmake.")
    endif()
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
                                "A library may link only lower layers; reach a "
                                "higher one through a factory that app/ hands in (see "
                                "docs/architecture.md).")
        endif()
        if(layer EQUAL own)
            message(FATAL_ERROR "A folder library links a library beside it:\n"
                                "  ${name} (layer ${own}) links ${library} (layer ${layer})\n"
                                "Folders of one layer stand side by side: move what they share "
                                "down a layer, or reach the other through a factory that app/ "
                                "hands in (see docs/architecture.md).")
        endif()
    endforeach()
endfunction()
