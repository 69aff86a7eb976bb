#pragma once

#include "dsp/meter/MeterData.h"
#include "gui/sketch/ForgeSketchAudioParams.h"
#include "gui/sketch/LYRSketch.h"
#include "gui/sketch/meters/LYRAfterglow.h"
#include "gui/sketch/meters/LYRColourRGBA.h"
#include "gui/sketch/meters/LYRGoniometerTrace.h"
#include "platform/skia/effects/SkPathEffect.h"

#include <vector>

/** The layer sketch that shows the processed stereo signal as a goniometer:
    the sum of the channels runs up, their difference sideways.

    The meter transport hands it every output block (handleMeterData(), on
    the render thread before the frame's update); each frame advance() takes
    the frame's share of the window through the signal path
    (LYRGoniometerTrace) and marks the trace dirty. Four draw layers:

    | layer | content                                   | metered           |
    |-------|-------------------------------------------|-------------------|
    | 0     | the background cross                      | no                |
    | 1     | nothing                                   | yes               |
    | 2     | nothing                                   | the area's flag   |
    | 3     | the trace over its fading, shrinking past | the area's flag   |

    so with metering off only the cross is drawn. The trace layer draws the
    previous frame (the afterglow) at 70 % opacity, 0.05 x sqrt(width) units
    in from each side, then the new points as a filled polyline with rounded
    corners and as round dots, and keeps the result as the next afterglow.

    A frame allocates nothing but its path once the afterglow has its size.
    Threads: the render thread, except hitTest() and handleMouse() (message
    thread, under the sketch host's lock).

    @code
    auto goniometer = std::make_shared<LYRGoniometer> (4, params);
    transport.addCallback (4, 0, [goniometer] (const MeterData& data) { goniometer->handleMeterData (data); });
    @endcode
*/
class LYRGoniometer : public LYRSketch
{
public:
    /** The goniometer of area `id` for blocks of params.blockSize samples at
        params.sampleRate. Throws std::out_of_range for an unknown area,
        std::invalid_argument for a configuration without block size or
        sample rate, std::bad_alloc when its buffers cannot be had. */
    LYRGoniometer (int id, const ForgeSketchAudioParams& params);
    ~LYRGoniometer() override;

    /** Takes one delivered block (a MeterMessaging::AudioBlock) into the
        ring, or a quiet stretch the transport dropped (a
        MeterMessaging::QuietGap) into the automatic gain; anything else
        throws std::bad_cast. */
    void handleMeterData (const MeterData& data);

    /** Takes a frame of dt seconds; when it took samples, layers 2 and 3 are
        dirty, unless the frame is silent and the trace is at rest. */
    void advance (float dt) override;

    /** The trace is at rest: its last drawing was of a silent frame and left
        the afterglow exactly as it was, so that further silent frames draw
        the same pixels; or metering is off and silences the trace. */
    bool isAtRest() const;

    /** Drops the afterglow, then the surfaces. */
    void releaseSurfaces() override;

    /** Takes no mouse input: false. */
    bool handleMouse (int kind, const juce::MouseEvent& event, std::vector<KilnSketchParameterChange>& changes) override;

    /** Silence in the ring, the reader at the start. */
    void reset() override;

    /** Only the area's top band of 20 units is hit. */
    bool hitTest (SkPoint local) override;

    /** Binds like the base; bound controls take no keyboard focus and get
        the top band as their marker. */
    void bindControls (const std::vector<std::shared_ptr<KilnSketchBoundControl>>& controls) override;

    /** Sets the cross's colour (marks layer 0 dirty). */
    void setBackgroundColour (const LYRColourRGBA& colour);

    const LYRGoniometerTrace& getTrace() const { return trace; }

    //==============================================================================
    static constexpr float topBandHeight = 20.0f;

    const ForgeSketchAudioParams params;
    LYRColourRGBA backgroundColour { 1.0f, 1.0f, 1.0f, 0.2f };
    float backgroundLineWidth = 1.0f;
    LYRColourRGBA dotColour { 1.0f, 1.0f, 1.0f, 1.0f };
    float dotSize = 1.0f;
    LYRColourRGBA fillColour;
    float afterglowOpacity = 0.7f;
    static constexpr float cornerRadius = 2.0f;

private:
    void drawCross (SkCanvas* canvas);
    void drawTrace (SkCanvas* canvas);
    void drawDots (SkCanvas& canvas, const SkPaint& paint);
    SkRect afterglowDestination() const;

    LYRGoniometerTrace trace;
    std::vector<SkPoint> polyline;
    sk_sp<SkPathEffect> cornerEffect;
    LYRAfterglow afterglow;
    bool atRest = false;
};
