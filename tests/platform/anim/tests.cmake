list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimClipTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimationTest.cpp
)
