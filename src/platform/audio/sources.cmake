list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AudioFileInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MixerAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NullAudioBackend.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoundDeviceProbe.cpp)
