list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/KeyChest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyChestDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyChestItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelChestCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelChestHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardsDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardsItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarChestCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StarChestHelper.cpp
)
