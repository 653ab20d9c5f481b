list(APPEND CARLINE_SOURCES)
# level core: interim economy
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ItemTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PlayerHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyHelper.cpp
)
# interim shop used by the HUD and the fuel dialog
list(APPEND CARLINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp)
