list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EnergyBuyItem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MoreEnergyDialog.cpp
)
