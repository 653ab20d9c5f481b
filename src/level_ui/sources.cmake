list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsConsentDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Item.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LeftRightMoveAdsCtl.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFlow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelUiComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PauseDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RateCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollViewCircle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettingCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SettlementManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHudEvents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIHudFingers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VictoryDialog.cpp
)
