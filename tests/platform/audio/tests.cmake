list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioAssetsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioDeviceTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioFileInfoTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundDeviceProbeTest.cpp)
