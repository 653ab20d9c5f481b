list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CameraMathTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IdleFrameTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LineRibbonTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshPrimitivesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ParticleSystemTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderPrefabTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderQualityTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RenderGlTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ShadowFitTest.cpp
)
