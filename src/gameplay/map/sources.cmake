list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BoxObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContainerObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Currency.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lift.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LiftObstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapBuilderValidate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapGeometry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapProps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapValidation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointEnd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PointStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UMap.cpp
)
