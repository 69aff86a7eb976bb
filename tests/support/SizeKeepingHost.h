#pragma once

// A host's parent of an editor window that notes the sizes asked of it and
// grants or refuses them.

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
/** A host's parent of the editor that notes every size the editor takes
    and, when it refuses, puts the editor back to the size it had. */
class SizeKeepingHost : public juce::Component, private juce::ComponentListener
{
public:
    SizeKeepingHost (juce::Component& hostedEditor, bool refusing) : editor (hostedEditor), refuses (refusing)
    {
        addAndMakeVisible (editor);
        kept = editor.getBounds();
        editor.addComponentListener (this);
    }

    ~SizeKeepingHost() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    juce::Rectangle<int> asked;

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        if (! wasResized || editor.getBounds() == kept)
            return;
        asked = editor.getBounds();
        if (refuses)
            editor.setBounds (kept);
        else
            kept = editor.getBounds();
    }

    juce::Component& editor;
    const bool refuses;
    juce::Rectangle<int> kept;
};
} // namespace swivel_test
