#pragma once

// The control suites' fixture: JUCE's GUI classes (no window is opened), the
// 28 real parameters in a bare processor (with the host's recorder),
// controls bound to them with a clock the test moves, and a control kind
// that records the base's calls to its virtual operations.

#include "gui/controls/base/KilnControl.h"
#include "gui/controls/base/KilnControlPainter.h"
#include "support/ManualClock.h"
#include "support/ParameterHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace swivel_test
{
/** A control that counts what the base calls on it and records the keys it
    is handed; it takes every key it is handed. */
class RecordingControl : public KilnControl
{
public:
    using KilnControl::KilnControl;

    void displayedValueChanged() override { ++valueChanges; }
    void textEntryChanged (const juce::String& text) override { typedTexts.push_back (text); }
    bool handleKeyDown (const HeldKey&) override { return true; }
    bool handleKeyUp (const HeldKey& key) override
    {
        keyUps.push_back (key.key.getKeyCode());
        return true;
    }

    /** The control as a key listener (a component has key callbacks of the same names). */
    KilnKeyHandler& keys() { return *this; }

    int valueChanges = 0;
    std::vector<juce::String> typedTexts;
    std::vector<int> keyUps;
};

/** Lets the painter's animated values run out, as render frames and editor
    ticks would, so that a later restart shows. */
inline void settleAnimations (KilnControl::Painter& painter)
{
    for (int frame = 0; frame < 100 && painter.isAnimating(); ++frame)
    {
        painter.advanceAnimations();
        painter.onEditorTick();
    }
    painter.onEditorTick();
}

class ControlFixture : public ::testing::Test
{
protected:
    /** A control for parameter `index` on the fixture's processor and clock. */
    std::unique_ptr<RecordingControl> makeControl (unsigned index, KilnControl::Options options = {},
                                                   KilnControl::TapOptions tapOptions = {},
                                                   const KilnParameterTable::Records& table = KilnParameterTable::records())
    {
        auto control = std::make_unique<RecordingControl> (&processor.at (index), index, options, tapOptions, table);
        control->setClock (clock.inputClock());
        return control;
    }

    KilnAudioParameter& parameter (unsigned index) { return processor.at (index); }

    juce::ScopedJuceInitialiser_GUI juceInit;
    ParameterHost processor;
    HostRecorder& host = processor.host;
    ManualClock clock;
};
} // namespace swivel_test
