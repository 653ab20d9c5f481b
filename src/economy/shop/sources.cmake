list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ShopDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopDialogAni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopGarageComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemCpt.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemGas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemNormal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemPack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopItemWatchVideo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopManager.cpp
)
