list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimBinding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimClip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimLibrary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Animator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatorController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonAnimation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SkeletonData.cpp
)
