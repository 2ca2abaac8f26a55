# SPDX-FileCopyrightText: 2026 Vennaro
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by the layers test: fails when a file of src/ includes a header from a folder that its
# library does not link. LAYERS names a file of lines "folder=usable,usable,..."; SOURCE_DIR is
# src/.
cmake_minimum_required(VERSION 3.25)

file(STRINGS ${LAYERS} lines)
if(NOT lines)
    message(FATAL_ERROR "${LAYERS} names no folder")
endif()
set(faults "")
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([^=]+)=(.+)$")
        message(FATAL_ERROR "${LAYERS}: not a folder and its usable folders: ${line}")
    endif()
    set(folder ${CMAKE_MATCH_1})
    string(REPLACE "," ";" usable "${CMAKE_MATCH_2}")
    file(GLOB files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file IN LISTS files)
        file(STRINGS ${file} includes REGEX "^#include \"[^\"/]+/")
        foreach(include IN LISTS includes)
            string(REGEX REPLACE "^#include \"([^\"/]+)/.*$" "\\1" used "${include}")
            if(NOT used IN_LIST usable)
                file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
                list(APPEND faults "src/${name}: ${include}")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes from a layer that the file's library does not link:\n  ${text}")
endif()
