list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AppLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameScenes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameFlowManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHooks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameInitializers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRoot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingPage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuitDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreNotice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoverPause.cpp
)
