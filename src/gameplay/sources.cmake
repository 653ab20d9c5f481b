# One list per concern.
foreach(area booster car fuel guide level map support)
  include(${CMAKE_CURRENT_LIST_DIR}/${area}/sources.cmake)
endforeach()
