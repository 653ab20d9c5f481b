list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EnergyHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp
)
