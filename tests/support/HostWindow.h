#pragma once

// A host's window around a plug-in editor: a desktop window the size of the
// editor's bounds in it, the host's scale transform included, following
// every change of the editor's size or transform.

#include <juce_gui_basics/juce_gui_basics.h>

namespace swivel_test
{
class HostWindow : public juce::Component, private juce::ComponentListener
{
public:
    explicit HostWindow (juce::Component& hostedEditor) : editor (hostedEditor)
    {
        addAndMakeVisible (editor);
        editor.addComponentListener (this);
        setTopLeftPosition (10, 10);
        fitToEditor();
        addToDesktop (0);
        setVisible (true);
    }

    ~HostWindow() override
    {
        editor.removeComponentListener (this);
        removeChildComponent (&editor);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    void fitToEditor()
    {
        editor.setTopLeftPosition (0, 0);
        const auto bounds = editor.getBoundsInParent();
        if (! bounds.isEmpty()) // a transform that is not a number gives none
            setSize (bounds.getRight(), bounds.getBottom());
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override { fitToEditor(); }

    juce::Component& editor;
};
} // namespace swivel_test
