#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

/** The one-line notice along the bottom of an editor that draws without
    OpenGL, saying why, until it is clicked.

    It listens to every click inside the editor (a mouse listener of the
    editor and all its children) and paints itself when the editor asks,
    over everything else.

    Message thread. */
class KilnCPUPathNotice : private juce::MouseListener
{
public:
    /** Height of the notice, in editor units before the zoom. */
    static constexpr float height = 18.0f;

    explicit KilnCPUPathNotice (juce::Component& editor);
    ~KilnCPUPathNotice() override;

    KilnCPUPathNotice (const KilnCPUPathNotice&) = delete;
    KilnCPUPathNotice& operator= (const KilnCPUPathNotice&) = delete;

    /** Shows `sentence` until a click on the notice. */
    void show (const std::string& sentence, float zoom);

    bool isShown() const noexcept { return shown; }
    const juce::String& getText() const noexcept { return text; }

    /** The notice's area in the editor's coordinates. */
    juce::Rectangle<float> getArea() const;

    /** A click at `position` (editor coordinates): hides the notice when it
        is shown there; returns whether it did. */
    bool click (juce::Point<float> position);

    /** Paints the notice, when shown. */
    void paint (juce::Graphics& g) const;

private:
    void mouseDown (const juce::MouseEvent& event) override;

    juce::Component& editor;
    juce::String text;
    float scale = 1.0f;
    bool shown = false;
};
