#pragma once

// What the benchmarks of controls share: the controls in a window on the
// desktop, each showing its value in English and the light scheme, and a
// raster surface of a control's size at a scale to paint it into.
//
//   ControlBenchWindow window;
//   window.add (std::make_unique<KilnNumberControl> (&processor.at (index), index));
//   window.show();                                // on the desktop, settled
//   ControlBenchSurface surface (*window.controls[0], 2.0f);

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "platform/skia/canvas/SkSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

struct ControlBenchWindow
{
    ControlBenchWindow() { window.setBounds (0, 0, 800, 400); }
    ~ControlBenchWindow() { window.removeFromDesktop(); }

    /** Adds `control` at its descriptor's bounds. */
    void add (std::unique_ptr<KilnControl> control)
    {
        const auto bounds = control->info.bounds.truncated();
        control->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
        control->setLanguage ({ 0, 0 }, true);
        window.addAndMakeVisible (*control);
        controls.push_back (std::move (control));
    }

    /** Puts the window on the desktop and settles the controls. */
    void show()
    {
        window.addToDesktop (0);
        window.setVisible (true);
        settle();
    }

    /** Ticks and paints until nothing animates. */
    void settle()
    {
        for (int tick = 0; tick < 100; ++tick)
            for (auto& control : controls)
            {
                control->needsRedraw (tick == 0);
                control->painter->advanceAnimations();
            }
    }

    juce::Component window;
    std::vector<std::unique_ptr<KilnControl>> controls;
};

/** A raster surface of a control's size at `scale`, over its own pixels. */
struct ControlBenchSurface
{
    ControlBenchSurface (const KilnControl& control, float scale)
        : width (static_cast<int> (control.info.bounds.width * scale)),
          height (static_cast<int> (control.info.bounds.height * scale)),
          pixels (static_cast<std::size_t> (width * height)),
          surface (SkSurface::MakeRasterDirect (SkImageInfo::MakeN32Premul (width, height), pixels.data(),
                                                static_cast<std::size_t> (width) * 4))
    {
    }

    int width, height;
    std::vector<uint32_t> pixels;
    sk_sp<SkSurface> surface;
};
