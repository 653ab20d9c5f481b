#pragma once

namespace platform {

// The drawable surface in pixels (origin at the top left) and the part of
// it that is safe from notches and rounded corners. Headless runs use a
// configured size (1080x1920 by default); a window reports its own.
struct Screen {
    int width = 1080;
    int height = 1920;
    // Insets of the safe area from each edge, in pixels.
    int safeTop = 0;
    int safeBottom = 0;
    int safeLeft = 0;
    int safeRight = 0;
    float dpi = 160.f;

    float Aspect() const { return height > 0 ? float(width) / float(height) : 1.f; }
    int SafeX() const { return safeLeft; }
    int SafeY() const { return safeTop; }
    int SafeWidth() const { return width - safeLeft - safeRight; }
    int SafeHeight() const { return height - safeTop - safeBottom; }
};

}  // namespace platform
