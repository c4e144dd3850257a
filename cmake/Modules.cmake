# Engine modules are object libraries: every object file reaches the programs, so component
# classes that only scene files name still register themselves. A program links all of them
# through larkwood_link_all().
function(larkwood_engine_module name)
  add_library(${name} OBJECT ${ARGN})
  target_link_libraries(${name} PUBLIC larkwood_flags)
  set_property(GLOBAL APPEND PROPERTY LARKWOOD_ENGINE_LIBS ${name})
endfunction()

function(larkwood_link_engine target)
  get_property(libs GLOBAL PROPERTY LARKWOOD_ENGINE_LIBS)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

function(larkwood_link_all target)
  larkwood_link_engine(${target})
  target_link_libraries(${target} PRIVATE larkwood_game)
endfunction()
