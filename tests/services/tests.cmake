list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DisplayInsetsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingProxyTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEventTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevSdkTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageQueueTests.cpp
)
list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DisplayInsetsTests.cpp ${CMAKE_CURRENT_LIST_DIR}/AudioPlayManagerTests.cpp)
