package com.carline.sdk;

/** Install attribution, development implementation: calls are logged. */
public final class Attribution {
    private static final Attribution INSTANCE = new Attribution();
    private boolean enabled = true;

    public static Attribution getInstance() { return INSTANCE; }

    public void setCustomerUserId(String id) { DevLog.call("Attribution", "setCustomerUserId", id); }
    public void initialize(String appKey) { DevLog.call("Attribution", "initialize", appKey); }
    public void setEnabled(boolean on) { enabled = on; DevLog.call("Attribution", "setEnabled", on); }
    public void sendEvent(String name, Object values) { if (enabled) DevLog.call("Attribution", "sendEvent", name, values); }
}
