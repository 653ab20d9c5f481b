list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VibrationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoLogEvent.cpp
)
