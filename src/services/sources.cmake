list(APPEND CARLINE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AdManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdType.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AdvertisingProxy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnalyticsConsent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AppsflyerSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayConfigSO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevRewardVideoOverlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevSdkBridge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevSdkSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceSdk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FacebookSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FirebaseSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RewardVideoRoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThinkingAnalyticsSDK.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VibrationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WebPageSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoLogEvent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoTrack.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZoUtils.cpp
)
# The Java VM's side of the device: the SDK bridge and the display insets.
# Android builds compile it into the game; desktop builds compile it alone
# against the JDK's headers (carline_jni), so that it keeps building here.
set(CARLINE_JNI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/android/DisplayCutoutJni.cpp
  ${CMAKE_CURRENT_LIST_DIR}/android/JniSdkBridge.cpp
)
if(CARLINE_ANDROID_JNI)
  list(APPEND CARLINE_SOURCES ${CARLINE_JNI_SOURCES})
  add_compile_definitions(CARLINE_ANDROID_JNI=1)
endif()
