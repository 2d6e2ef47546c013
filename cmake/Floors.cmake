# Each model folder of src/ is a library of its own, built from the table in
# scripts/floors.txt: it links the folders it may include, and its sources see
# only those folders (through a folder of links made for it), so an include
# from a higher floor fails to compile. quorvel_core gathers them for the
# programs, tests and benchmarks above.
set(FLOOR_TABLE ${CMAKE_SOURCE_DIR}/scripts/floors.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FLOOR_TABLE})
file(STRINGS ${FLOOR_TABLE} _floor_lines REGEX "^[a-z]+:")
set(FLOOR_DIRS)
foreach(_line ${_floor_lines})
  string(REGEX MATCH "^([a-z]+):(.*)$" _ "${_line}")
  set(_dir ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" _deps)
  separate_arguments(_deps)
  set(FLOOR_DEPS_${_dir} ${_deps})
  list(APPEND FLOOR_DIRS ${_dir})
endforeach()

# A folder's headers include their own floors' headers, so a folder sees the
# whole of what lies below the folders it may include.
function(floor_closure dir out)
  set(_seen ${FLOOR_DEPS_${dir}})
  set(_todo ${FLOOR_DEPS_${dir}})
  while(_todo)
    list(POP_FRONT _todo _d)
    foreach(_e ${FLOOR_DEPS_${_d}})
      if(NOT _e IN_LIST _seen)
        list(APPEND _seen ${_e})
        list(APPEND _todo ${_e})
      endif()
    endforeach()
  endwhile()
  set(${out} ${_seen} PARENT_SCOPE)
endfunction()

# The folders below ui/, cli/ and app/ are the model; those three are built
# as the window, the command line and the program.
set(CORE_DIRS)
foreach(_dir ${FLOOR_DIRS})
  if(NOT _dir MATCHES "^(ui|cli|app)$")
    list(APPEND CORE_DIRS ${_dir})
  endif()
endforeach()

# The version is known to every part (the patch files and the window name it).
add_compile_definitions(QUORVEL_VERSION="${PROJECT_VERSION}"
  QUORVEL_VERSION_MAJOR=${PROJECT_VERSION_MAJOR} QUORVEL_VERSION_MINOR=${PROJECT_VERSION_MINOR}
  QUORVEL_VERSION_PATCH=${PROJECT_VERSION_PATCH})
add_library(quorvel_core INTERFACE)
target_include_directories(quorvel_core INTERFACE ${CMAKE_SOURCE_DIR}/src)
foreach(_dir ${CORE_DIRS})
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${_dir}/*.cpp
       ${CMAKE_SOURCE_DIR}/src/${_dir}/*.h)
  foreach(_f ${_src})
    file(STRINGS ${_f} _widgets REGEX "#include <Q(tWidgets|Widget|MainWindow|Dialog|MessageBox|Application)")
    if(_widgets)
      message(FATAL_ERROR "${_f} includes a widget header; the model must stay free of QtWidgets")
    endif()
  endforeach()
  floor_closure(${_dir} _seen)
  set(_root ${CMAKE_BINARY_DIR}/floors/${_dir})
  file(REMOVE_RECURSE ${_root})
  file(MAKE_DIRECTORY ${_root})
  foreach(_d ${_dir} ${_seen})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${_d} ${_root}/${_d} SYMBOLIC)
  endforeach()
  add_library(floor_${_dir} STATIC ${_src})
  target_include_directories(floor_${_dir} PRIVATE ${_root})
  target_link_libraries(floor_${_dir} PUBLIC Qt6::Core Qt6::Gui ZLIB::ZLIB Threads::Threads)
  foreach(_d ${FLOOR_DEPS_${_dir}})
    target_link_libraries(floor_${_dir} PUBLIC floor_${_d})
  endforeach()
  target_link_libraries(quorvel_core INTERFACE floor_${_dir})
endforeach()
