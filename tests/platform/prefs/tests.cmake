list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PreferenceStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreferenceStoreKillTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PreferenceStoreFaultTest.cpp)
