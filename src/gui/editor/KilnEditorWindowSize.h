#pragma once

/** The editor window's size in pixels for the advanced pane's state and a
    window scale (1 = 100 %): the base width (709 with the pane open, 453
    closed) times the scale, rounded down and kept within 100 to 2000 pixels,
    and the height that keeps the base's 402-unit proportion. A negative or
    not-a-number scale counts as 0. */
struct KilnEditorWindowSize
{
    static constexpr int openWidth = 709;
    static constexpr int closedWidth = 453;
    static constexpr int baseHeight = 402;
    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 2000;

    static KilnEditorWindowSize forPane (bool advancedPaneOpen, float scale) noexcept;

    int width = 0;
    int height = 0;
};
