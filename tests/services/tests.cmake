list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingProxyTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevSdkTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageQueueTests.cpp
)
