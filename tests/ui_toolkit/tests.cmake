list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EffectManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TweenUtilTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIAnimationTests.cpp
)
