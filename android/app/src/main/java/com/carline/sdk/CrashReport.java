package com.carline.sdk;

/** Crash reporting, development implementation: the keys are logged. */
public final class CrashReport {
    private static final CrashReport INSTANCE = new CrashReport();

    public static CrashReport getInstance() { return INSTANCE; }

    public void initialize() { DevLog.call("CrashReport", "initialize"); }
    public void logCrash(String key, String value) { DevLog.call("CrashReport", "logCrash", key, value); }
}
