# One list per concern.
foreach(area chests energy garage home items shop wheel)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake)
endforeach()
