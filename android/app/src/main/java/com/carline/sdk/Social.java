package com.carline.sdk;

/** Social events, development implementation: calls are logged. */
public final class Social {
    private static final Social INSTANCE = new Social();
    private boolean enabled = true;

    public static Social getInstance() { return INSTANCE; }

    public void initialize() { DevLog.call("Social", "initialize"); }
    public void setEnabled(boolean on) { enabled = on; DevLog.call("Social", "setEnabled", on); }
    public void logAppEvent(String name, Object properties) { if (enabled) DevLog.call("Social", "logAppEvent", name, properties); }
}
