list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarEquipDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GItemCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageDisplayCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurntableCtrl.cpp
)
