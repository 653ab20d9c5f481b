list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ButtonFeedback.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameUpdates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSingletons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SingletonRegistry.cpp
)
