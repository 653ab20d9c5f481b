list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ClockCommandTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateTimeExTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimeManagerTests.cpp
)
