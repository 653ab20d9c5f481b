list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LevelUiComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHudFingers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VictoryDialog.cpp
)
