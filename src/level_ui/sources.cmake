list(APPEND CARLINE_SOURCES)
# level core: interim HUD
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIHud.cpp
)
# level HUD: fingers and demonstration line
list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIHudFingers.cpp
)
