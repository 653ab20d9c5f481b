list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ContextLossTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogLayoutTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHooksTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostOptionsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneTransitionTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreNoticeTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StoreFaultLaunchTests.cpp
)
