list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameTypes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameplayComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UEffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/XObject.cpp
)
