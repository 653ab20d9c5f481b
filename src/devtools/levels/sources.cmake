list(APPEND CARLINE_DEVTOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ContactSheet.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelDepth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSolver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelVerifier.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverPathSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SolverTimeline.cpp
)
