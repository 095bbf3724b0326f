# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a higher layer, so the layers cannot grow a cycle.
# Layers, lowest first: platform <- game <- play <- shell, with scores beside game on top of platform.
# Runs at configure time (included from src/CMakeLists.txt) and as the test "layers":
#   cmake -DKELVARI_SOURCE_DIR=<repo>/src -P cmake/CheckLayers.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT KELVARI_SOURCE_DIR)
  set(KELVARI_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endif()

# Each folder and the folders it may include from (itself included).
set(layer_platform platform)
set(layer_game game platform)
set(layer_scores scores platform)
set(layer_play play game scores platform)
set(layer_shell shell play game scores platform)
set(layer_folders platform game scores play shell)

set(layer_faults "")
file(GLOB layer_dirs LIST_DIRECTORIES true RELATIVE ${KELVARI_SOURCE_DIR} ${KELVARI_SOURCE_DIR}/*)
foreach(dir ${layer_dirs})
  if(IS_DIRECTORY ${KELVARI_SOURCE_DIR}/${dir} AND NOT dir IN_LIST layer_folders)
    list(APPEND layer_faults "src/${dir} is a folder of no layer: give it one in cmake/CheckLayers.cmake")
  endif()
endforeach()

foreach(folder ${layer_folders})
  file(GLOB_RECURSE layer_files ${KELVARI_SOURCE_DIR}/${folder}/*.h ${KELVARI_SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${layer_files})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST layer_${folder})
        file(RELATIVE_PATH where ${KELVARI_SOURCE_DIR} ${source})
        list(APPEND layer_faults "src/${where} includes from ${target}/, a layer it must not reach")
      endif()
    endforeach()
  endforeach()
endforeach()

if(layer_faults)
  list(JOIN layer_faults "\n  " layer_text)
  message(FATAL_ERROR "Layer check failed:\n  ${layer_text}")
endif()
