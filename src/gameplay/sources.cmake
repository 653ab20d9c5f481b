list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameTypes.cpp
)
# cars, lines and input
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameplayComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UCar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ULine.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputManager.cpp
)
# level core
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/XObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TimerManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPoolManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UEffect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UEffectManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShakeCamera.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameHelper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameLancher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VelGameManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelManagerGuide.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GasManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuideManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenshotManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameSceneBuilder.cpp
)
# map
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Currency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContainerObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiftObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuilderValidate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapContentCheck.cpp
)
# fuel
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GasDialog.cpp
)
