list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsBodyTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsContactTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsQueryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSceneTest.cpp
)
