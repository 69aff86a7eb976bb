#pragma once

class KilnEditorControls;
class KilnMetaComponent;

namespace juce
{
class Component;
}

/** The editor's advanced pane: whether it is open, and opening or closing
    it, with the window size it needs, its controls' animations, its layer
    and the keyboard focus a closing pane gives up.

    @code
    KilnAdvancedPane pane { editor, advancedPaneLayer, controls, host };
    pane.setOpen (storedState, true);
    if (! pane.isOpen()) ...
    @endcode

    Threads: message thread only. */
class KilnAdvancedPane
{
public:
    /** What the pane asks of the editor that holds it. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** The window scale (1 = 100 %) of the UIScale preference. */
        virtual float storedWindowScale() const = 0;

        /** Sizes the window for the pane's state `open` at `scale`; true
            when the host gave the editor that size. */
        virtual bool sizeWindowForPane (bool open, float scale) = 0;

        /** The window took the size of the pane's state `open`: widens or
            narrows the root layer and tells the sketch host. */
        virtual void fitEditorToPane (bool open) = 0;

        /** Records the pane's state in the plug-in state. */
        virtual void recordPaneState (bool open) = 0;

        /** Puts the task strip's "Advanced Controls" button, when it has
            one, on or off without animation. */
        virtual void showAdvancedControlsButton (bool on) = 0;
    };

    /** Closed; every argument must outlive this. `layer` is the pane's
        layer, a child of `editor`'s. */
    KilnAdvancedPane (juce::Component& editor, KilnMetaComponent& layer, KilnEditorControls& controls, Host& host);

    KilnAdvancedPane (const KilnAdvancedPane&) = delete;
    KilnAdvancedPane& operator= (const KilnAdvancedPane&) = delete;

    /** Opens or closes the advanced pane: asks the host for the window size
        at the UIScale preference and, when it gets it, widens or narrows the
        root layer, tells the sketch host, shows or hides the pane's layer and
        records the state in the plug-in state. A refusal leaves the pane as
        it was and puts the "Advanced Controls" button back. A closing pane
        hands the keyboard focus of one of its controls to the editor (or
        drops it when the editor takes no focus). Asking for the state the
        pane has does nothing unless `force`. */
    void setOpen (bool open, bool force);

    bool isOpen() const noexcept { return open; }

private:
    void snapAnimations();
    bool holdsFocus() const;
    void moveFocusOut();

    juce::Component& editor;
    KilnMetaComponent& layer;
    KilnEditorControls& controls;
    Host& host;
    bool open = false;
};
