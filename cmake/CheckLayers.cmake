# SPDX-FileCopyrightText: 2026 The Kelvari developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header of a higher layer, so the layers cannot grow a cycle.
# Layers, lowest first: platform <- engine <- game <- play <- shell, with scores beside engine on top of
# platform. The platform is split into rooms by service; a folder inside it that is no known room fails,
# and so does a header of SDL, X11 or xcb included outside the platform, or Qt's painter included by the
# engine or the game (they draw through the platform's surfaces and text canvas).
# Runs at configure time (included from src/CMakeLists.txt) and as the test "layers":
#   cmake -DKELVARI_SOURCE_DIR=<repo>/src -P cmake/CheckLayers.cmake
cmake_policy(SET CMP0057 NEW)
if(NOT KELVARI_SOURCE_DIR)
  set(KELVARI_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
endif()

# Each folder and the folders it may include from (itself included).
set(layer_platform platform)
set(layer_engine engine platform)
set(layer_game game engine platform)
set(layer_scores scores platform)
set(layer_play play game engine scores platform)
set(layer_shell shell play game engine scores platform)
set(layer_folders platform engine game scores play shell)
# The platform's rooms: app, video (with the X11 output), sound, input, widgets (forms and boxes), files.
set(platform_rooms app video sound input widgets files)
# System headers only the platform may include, and the layers that do no painting of their own.
set(system_header_pattern "^[ \t]*#[ \t]*include[ \t]*<(SDL[A-Za-z0-9_]*\\.h|X11/|xcb/)")
set(painting_header_pattern "^[ \t]*#[ \t]*include[ \t]*<(QPainter|QtGui/qpainter)")
set(painting_free_layers engine game)

set(layer_faults "")
file(GLOB layer_dirs LIST_DIRECTORIES true RELATIVE ${KELVARI_SOURCE_DIR} ${KELVARI_SOURCE_DIR}/*)
foreach(dir ${layer_dirs})
  if(IS_DIRECTORY ${KELVARI_SOURCE_DIR}/${dir} AND NOT dir IN_LIST layer_folders)
    list(APPEND layer_faults "src/${dir} is a folder of no layer: give it one in cmake/CheckLayers.cmake")
  endif()
endforeach()

file(GLOB platform_entries LIST_DIRECTORIES true RELATIVE ${KELVARI_SOURCE_DIR}/platform
     ${KELVARI_SOURCE_DIR}/platform/*)
foreach(entry ${platform_entries})
  if(NOT IS_DIRECTORY ${KELVARI_SOURCE_DIR}/platform/${entry})
    list(APPEND layer_faults "src/platform/${entry} lies in no room: move it to the room of its service")
  elseif(NOT entry IN_LIST platform_rooms)
    list(APPEND layer_faults
         "src/platform/${entry} is a room of no known service: name it in cmake/CheckLayers.cmake")
  else()
    file(GLOB room_entries LIST_DIRECTORIES true ${KELVARI_SOURCE_DIR}/platform/${entry}/*)
    foreach(inner ${room_entries})
      if(IS_DIRECTORY ${inner})
        file(RELATIVE_PATH where ${KELVARI_SOURCE_DIR} ${inner})
        list(APPEND layer_faults "src/${where}: a room holds files, not further folders")
      endif()
    endforeach()
  endif()
endforeach()

foreach(folder ${layer_folders})
  file(GLOB_RECURSE layer_files ${KELVARI_SOURCE_DIR}/${folder}/*.h ${KELVARI_SOURCE_DIR}/${folder}/*.cpp)
  foreach(source ${layer_files})
    file(RELATIVE_PATH where ${KELVARI_SOURCE_DIR} ${source})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/.*$" "\\1" target "${line}")
      if(NOT target IN_LIST layer_${folder})
        list(APPEND layer_faults "src/${where} includes from ${target}/, a layer it must not reach")
      elseif(target STREQUAL "platform"
             AND NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"platform/[A-Za-z0-9_]+/[A-Za-z0-9_]+\\.h\"")
        list(APPEND layer_faults "src/${where}: \"${line}\" names no room of the platform")
      endif()
    endforeach()
    if(NOT folder STREQUAL "platform")
      file(STRINGS ${source} system_includes REGEX "${system_header_pattern}")
      foreach(line ${system_includes})
        list(APPEND layer_faults "src/${where}: ${line} (SDL, X11 and xcb belong to src/platform)")
      endforeach()
    endif()
    if(folder IN_LIST painting_free_layers)
      file(STRINGS ${source} painting_includes REGEX "${painting_header_pattern}")
      foreach(line ${painting_includes})
        list(APPEND layer_faults "src/${where}: ${line} (the ${folder} paints through the platform)")
      endforeach()
    endif()
  endforeach()
endforeach()

if(layer_faults)
  list(JOIN layer_faults "\n  " layer_text)
  message(FATAL_ERROR "Layer check failed:\n  ${layer_text}")
endif()
