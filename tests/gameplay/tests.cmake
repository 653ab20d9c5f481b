list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CarContactTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CarDriveTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawInputTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GasManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelFlowTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelTextTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuildTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapComponentTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapScreenshotTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapValidationTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PoolAndEffectTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakeCameraTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerManagerTests.cpp
)
