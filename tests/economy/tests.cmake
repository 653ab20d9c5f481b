list(APPEND CARLINE_TEST_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AmountTextTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyHelperTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EnergyWidgetTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HomePageTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemManagerTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ItemRecordRepairTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OwnItemCptTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgressTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardsDialogTests.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkinManagerTests.cpp
)
