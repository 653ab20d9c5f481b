list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BaseUITests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ClockCommandTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConfigManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeExTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEventTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StartupFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeManagerTests.cpp
)
