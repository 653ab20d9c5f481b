list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarlineMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CommandLine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SampleScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShowcaseDirector.cpp
)
# level core: services, flow and tables the level uses
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameFlowManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameRoot.cpp
)
# automation and level runner
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutomationServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelRunner.cpp
)
# interim managers used by the HUD
list(APPEND CARLINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GlobalManager.cpp)
# one reset for every game manager
list(APPEND CARLINE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSingletons.cpp)
