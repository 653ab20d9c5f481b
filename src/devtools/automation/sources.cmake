list(APPEND CARLINE_DEVTOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutomationAnalytics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationBoosters.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationBack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationDraw.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationGarage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationHomeState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationLifecycle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationPrizes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationShop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationStartup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationState.cpp
)
