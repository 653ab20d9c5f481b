list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GradeRecords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefKeys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageEnergy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageLevelChest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoragePlayer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageStarChest.cpp
)
