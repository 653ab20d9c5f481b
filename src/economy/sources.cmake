list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EnergyBuyItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreEnergyDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomWeight.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp
)
