list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutomationProtocolTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutomationRegistryTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackKeyTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrivingScenarioTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeyChestTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelPlaythroughTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GarageTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShopTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SteadyFrameTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TurntableTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoOffersTests.cpp
)
