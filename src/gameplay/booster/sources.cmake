list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Helicopter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerHelicopter.cpp
)
