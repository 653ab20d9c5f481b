list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelDepthRulesTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelDepthTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSolverTests.cpp
)
