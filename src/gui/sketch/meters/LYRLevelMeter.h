#pragma once

#include "gui/sketch/LYRSketch.h"
#include "gui/sketch/meters/LYRColourRGBA.h"
#include "gui/sketch/meters/LYRLevelMeterGeometry.h"

#include <array>

/** A bar meter layer sketch: one value (its target, in plain units of the
    area's parameter) shown as a bar over that parameter's control.

    With ballistics the shown value rises towards the target with a 10 ms
    and falls with a 250 ms time constant, and an activity light mixes the
    bar towards the third colour of its set; without, the bar follows the
    target at once. The bar is `thickness` units wide, centred on the
    control's inner rectangle, moved by `offset` and rising from its bottom by
    the normalised value times its height; it is filled without
    anti-aliasing, so its edges lie on whole device pixels at every scale.
    Colour set A serves the light look, B the dark one (the sketch's dark flag
    at the time of drawing).

    The bar is marked dirty when an advance changes what it shows (its
    level, colour, offset or thickness).
    Thread: the render thread.

    @code
    auto meter = std::make_shared<LYRLevelMeter> (0, LYRLevelMeter::ColorPreset::standard);
    meter->ballistics = false;
    meter->target = 50.0f;
    meter->advance (1.0f / 60.0f);
    @endcode
*/
class LYRLevelMeter : public LYRSketch
{
public:
    /** The initial colour sets. */
    enum class ColorPreset
    {
        standard = 0 ///< A: black, black, red at 50 %; B: white, white at 50 %, pink at 60 %
    };

    /** Low, high and activity colour. */
    using ColourSet = std::array<LYRColourRGBA, 3>;

    /** The meter of area `id` (std::out_of_range for an unknown area), at
        rest at the bottom of its range. */
    LYRLevelMeter (int id, ColorPreset preset);
    ~LYRLevelMeter() override;

    /** Moves the shown value (and the activity light) by dt seconds, takes
        the level and marks the bar dirty when what it shows changed. */
    void advance (float dt) override;

    /** Back to the bottom of the range. */
    void reset() override;

    float getDisplay() const { return display; }
    float getActivity() const { return activity; }
    float getLevel() const { return level; }
    const LYRLevelMeterRange& getRange() const { return range; }

    //==============================================================================
    bool activityOn = true;
    bool ballistics = true;
    float thickness = 8.0f;
    SkPoint offset; ///< units: x to the right, y upwards
    float target = 0.0f;
    ColourSet lightColours;
    ColourSet darkColours;
    float riseTime = 10.0f;  ///< ms
    float fallTime = 250.0f; ///< ms

private:
    /** The bar's colour for the level, the activity and the dark flag. */
    LYRColourRGBA barColour() const;
    void drawBar (SkCanvas* canvas);

    LYRLevelMeterRange range;
    float display = 0.0f;
    float activity = 0.0f;
    float level = 0.0f;

    /** What the bar showed when it was last marked dirty. */
    struct Shown
    {
        float level, red, green, blue, alpha, offsetX, offsetY, thickness;
        bool operator== (const Shown&) const = default;
    };
    Shown shown { -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
};
