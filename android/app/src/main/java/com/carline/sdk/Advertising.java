package com.carline.sdk;

import java.util.Timer;
import java.util.TimerTask;

/**
 * Rewarded videos, development implementation: a video is always ready;
 * showing one "plays" for a moment and then reports an impression and a
 * close with the reward earned, on a timer thread, as a real mediation SDK
 * answers from its own threads. The game's own development overlay is the
 * desktop's stand-in; on a phone this class is.
 */
public final class Advertising {
    private static final Advertising INSTANCE = new Advertising();
    private static final String RECEIVER = "AdvertisingProxy";
    private static final String MEDIATION = "Development";
    private static final long PLAY_MILLIS = 1500;

    private final Timer timer = new Timer("carline-dev-ads", true);
    private boolean enabled = true;
    private int shown = 0;

    public static Advertising getInstance() { return INSTANCE; }

    public void initialize(String settings, String mediation) {
        DevLog.call("Advertising", "initialize", settings, mediation);
        NativeBridge.sendMessage(RECEIVER, "OnRewardAdLoaded", "dev-video-0");
    }

    public void setEnabled(boolean on) { enabled = on; }

    public boolean isReadyRewardAd() { return enabled; }

    public synchronized void showRewardAds(final String placement) {
        DevLog.call("Advertising", "showRewardAds", placement);
        final int id = ++shown;
        timer.schedule(new TimerTask() {
            @Override
            public void run() {
                String where = DevLog.quote(placement);
                NativeBridge.sendMessage(RECEIVER, "OnRewardAdImpression",
                        "{\"AdsType\":\"RewardedVideo\",\"Mediation\":\"" + MEDIATION + "\",\"Placement\":" + where + "}");
                NativeBridge.sendMessage(RECEIVER, "OnRewardAdClose",
                        "{\"Placement\":" + where + ",\"Status\":\"succ\",\"Mediation\":\"" + MEDIATION + "\"}");
                NativeBridge.sendMessage(RECEIVER, "OnRewardAdLoaded", "dev-video-" + id);
            }
        }, PLAY_MILLIS);
    }
}
