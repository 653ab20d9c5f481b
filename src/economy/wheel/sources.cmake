list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/TurntableDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurntableRewardUI.cpp
)
