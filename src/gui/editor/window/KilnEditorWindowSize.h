#pragma once

/** The editor window's size in pixels for the advanced pane's state and a
    window scale (1 = 100 %), in single precision: the base width (709 with
    the pane open, 453 closed) times the scale, rounded down and kept within
    100 to 2000 pixels (453 to 1511 in a host that limits plug-in windows
    so), the scale that width gives, and the height that keeps the base's
    402-unit proportion at that scale. A negative or not-a-number scale
    counts as 0, and any scale beyond the widest window (infinity
    included) gives the widest. */
struct KilnEditorWindowSize
{
    static constexpr int openWidth = 709;
    static constexpr int closedWidth = 453;
    static constexpr int baseHeight = 402;
    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 2000;
    static constexpr int limitedMinimumWidth = closedWidth;
    static constexpr int limitedMaximumWidth = 1511;
    /** The smallest whole percentage at which the window is at its widest
        whatever the pane's state. */
    static constexpr int widestPercent = (100 * maximumWidth + closedWidth - 1) / closedWidth;

    static KilnEditorWindowSize forPane (bool advancedPaneOpen, float scale, bool limitedHost = false) noexcept;

    int width = 0;
    int height = 0;
    float scale = 0.0f; ///< width / base width
    int minimum = minimumWidth, maximum = maximumWidth;
};
