# The developer tools are one layer; each tool keeps its own list.
foreach(tool automation levels content demo)
  include(${CMAKE_CURRENT_LIST_DIR}/${tool}/sources.cmake)
endforeach()
