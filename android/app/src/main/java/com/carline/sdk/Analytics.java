package com.carline.sdk;

/**
 * Event analytics, development implementation: every call is logged and
 * nothing leaves the phone. Dictionaries arrive as org.json.JSONObject; they
 * are taken as plain objects, so this class needs nothing of Android.
 */
public final class Analytics {
    private static final Analytics INSTANCE = new Analytics();
    private boolean enabled = true;

    public static Analytics getInstance() { return INSTANCE; }

    public void initialize(String appKey, String serverUrl) { DevLog.call("Analytics", "initialize", appKey, serverUrl); }
    public void identify(String distinctId) { DevLog.call("Analytics", "identify", distinctId); }
    public void enableAutoTrack() { DevLog.call("Analytics", "enableAutoTrack"); }
    public void setEnabled(boolean on) { enabled = on; DevLog.call("Analytics", "setEnabled", on); }

    public void track(String name, Object properties) { if (enabled) DevLog.call("Analytics", "track", name, properties); }
    public void userSet(Object properties) { if (enabled) DevLog.call("Analytics", "userSet", properties); }
    public void userSetOnce(Object properties) { if (enabled) DevLog.call("Analytics", "userSetOnce", properties); }
    public void userAdd(Object properties) { if (enabled) DevLog.call("Analytics", "userAdd", properties); }
    public void timeEvent(String name) { if (enabled) DevLog.call("Analytics", "timeEvent", name); }
}
