list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Button.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CanvasGroup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DisplayInsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecycleList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeAreaInsets.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScrollRect.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiBatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiRenderer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UiSystem.cpp
)
