list(APPEND CARLINE_DEVTOOLS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ConfigTablesCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContentCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MapContentCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReferencedContentCheck.cpp
)
