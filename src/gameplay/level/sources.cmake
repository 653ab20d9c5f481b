list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameLauncher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelHandover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelHud.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelSession.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotManager.cpp
)
