package com.carline.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity running the native game (libmain.so),
 * drawn edge to edge into a notch on the short edges, telling the game where
 * the notch leaves room for its buttons.
 */
public class CarlineActivity extends SDLActivity {

    @Override
    protected String[] getLibraries() {
        // The mixer and the font renderer are linked into libmain.so.
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.P) return;
        WindowManager.LayoutParams attributes = getWindow().getAttributes();
        attributes.layoutInDisplayCutoutMode =
                WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
        getWindow().setAttributes(attributes);
        getWindow().getDecorView().setOnApplyWindowInsetsListener(new View.OnApplyWindowInsetsListener() {
            @Override
            public WindowInsets onApplyWindowInsets(View view, WindowInsets insets) {
                reportCutout(insets);
                return view.onApplyWindowInsets(insets);
            }
        });
    }

    // Pixels of the window, which is the game's drawable surface.
    private static void reportCutout(WindowInsets insets) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.P) return;
        DisplayCutout cutout = insets.getDisplayCutout();
        try {
            if (cutout == null) {
                nativeSetSafeInsets(0, 0, 0, 0);
            } else {
                nativeSetSafeInsets(cutout.getSafeInsetTop(), cutout.getSafeInsetBottom(),
                        cutout.getSafeInsetLeft(), cutout.getSafeInsetRight());
            }
        } catch (UnsatisfiedLinkError notLoaded) {
            // The game's library failed to load; SDL's activity shows why.
        }
    }

    // In libmain.so (src/services/android/DisplayCutoutJni.cpp).
    private static native void nativeSetSafeInsets(int top, int bottom, int left, int right);
}
