list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BodyBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BoxCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CapsuleCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ContactTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MeshCollider.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsQuery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorld.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Rigidbody.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SphereCollider.cpp
)
