list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AssetReaderTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostileArchiveTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrefabTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneObjectTest.cpp
)
