list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GradeRecordsTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefKeysTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StorageManagerTests.cpp
)
