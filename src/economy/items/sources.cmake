list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AmountText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EconomyScreens.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FunctionHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfiniteFuel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemRecordRepair.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnItemCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrizeComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrizeHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomWeight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardsNotice.cpp
)
