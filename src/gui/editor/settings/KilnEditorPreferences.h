#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class KilnBannerToolbar;
class KilnEditorControls;
class KilnEditorModalStack;
class KilnHUDControl;
class KilnLayoutComponent;
class KilnLookAndFeel;
class KilnMainToolbar;
class KilnPresetController;
class KilnSketchPublic;
class KilnTaskButtons;

namespace juce
{
class KilnAudioProcessor;
namespace KilnUserPrefs
{
class PrefRegistry;
}
} // namespace juce

/** The editor's preference setters and what they bring in line: the
    interface language, the colour scheme with the system's appearance that
    its Auto setting follows, the controls' granularity, keyboard focus
    mode, wheel input and tooltips, the sketch's metering, the window scale,
    and the reset of all parameters and locks. Every setter stores its
    preference at once and brings the open window in line with it.

    @code
    KilnEditorPreferences settings { processor, preferences, controls, window, host, systemDarkModeQuery };
    settings.followSystemAppearance();
    settings.setColourScheme (2);
    @endcode

    Threads: message thread only. */
class KilnEditorPreferences : private juce::DarkModeSettingListener
{
public:
    /** What the setters ask of the editor that holds them. */
    class Host
    {
    public:
        virtual ~Host() = default;

        /** Marks the background layers for painting again at the next pass,
            and asks for one. */
        virtual void repaintBackground() = 0;

        /** Sizes the window for the advanced pane as it is at `scale`
            (1 = 100 %); true when the host gave the editor that size. */
        virtual bool resizeWindowForScale (float scale) = 0;
    };

    /** The parts of the window the setters reach. The editor builds the
        HUD, the toolbars, the task strip, the modal stack and the preset
        controller after this: their holders are null until then, and the
        setters leave a part that is not there alone. */
    struct Window
    {
        juce::Component& editor;
        KilnLookAndFeel& lookAndFeel;
        KilnSketchPublic& sketchHost;
        KilnLayoutComponent& mainLayout;
        KilnLayoutComponent& advancedLayout;
        const std::shared_ptr<KilnHUDControl>& hud;
        const std::shared_ptr<KilnBannerToolbar>& bannerToolbar;
        const std::shared_ptr<KilnMainToolbar>& mainToolbar;
        const std::shared_ptr<KilnTaskButtons>& taskButtons;
        const std::unique_ptr<KilnEditorModalStack>& modalStack;
        const std::shared_ptr<KilnPresetController>& presetController;
    };

    /** Reads the system's appearance through `systemDarkModeQuery` when it
        is set (looked at on every reading), through the desktop otherwise.
        Every argument must outlive this; the window's parts and `controls`
        are used only once a setter runs. */
    KilnEditorPreferences (juce::KilnAudioProcessor& processor, juce::KilnUserPrefs::PrefRegistry& preferences, KilnEditorControls& controls,
                           Window window, Host& host, bool (*const& systemDarkModeQuery)());
    ~KilnEditorPreferences() override;

    KilnEditorPreferences (const KilnEditorPreferences&) = delete;
    KilnEditorPreferences& operator= (const KilnEditorPreferences&) = delete;

    //==============================================================================
    /** The interface language index in use (KilnLanguage::Language): the
        Language preference, or the processor's language text when it is
        None, and English for a language the product does not offer. */
    unsigned getEditorLanguage() const;

    /** The dark mode in use (0 light, 1 dark): the DarkMode preference, or
        the system's appearance when it is Auto. */
    int getResolvedDarkMode() const;

    /** Reads the system's appearance again and applies the DarkMode
        preference as setColourScheme does, so that Auto follows the system
        everywhere the preference's setter reaches. */
    void refreshSystemDarkMode();

    /** Refreshes the system's appearance (refreshSystemDarkMode) whenever
        the desktop reports that it changed, until
        stopFollowingSystemAppearance() or the destructor. */
    void followSystemAppearance();
    void stopFollowingSystemAppearance();

    //==============================================================================
    /** The Language preference (a KilnLanguage::Language number); the window
        shows getEditorLanguage() afterwards. */
    void setLanguage (int language);

    /** The DarkMode preference: 0 off, 1 on, 2 following the system's
        current appearance. */
    void setColourScheme (int mode);

    /** The Granularity preference: 0 standard, 1 coarse. */
    void setControlGranularity (int granularity);

    /** The DoubleClickKeyEntry preference: 0 a click focuses a control for
        typing, 1 a double click does (no control keeps the focus). */
    void setKeyboardFocusMode (int mode);

    /** Asks for the window size of a scale in percent (rounded to a whole
        number, at most KilnEditorWindowSize::widestPercent); when the host
        grants it, stores it as the UIScale preference and the look and
        feel's percentage. A percentage that is no finite number changes
        nothing. */
    void setWindowScalePercent (float percent);

    /** Selects and applies the default preset (locked parameters keep their
        values), then clears and shows all 28 locks. */
    void resetAllToDefaults();

    //==============================================================================
    /** Brings the window in line with a switch just stored: the sketch's
        metering, the controls' wheel input, every tooltip of the window,
        and the controls' language, scheme and hover markers. */
    void applyMetering (bool metering);
    void applyScrollInput (bool scrolling);
    void applyTooltips (bool shown);
    void applyLanguageAndScheme();

    /** Gives the look and feel the dark mode in use. */
    void applyColourScheme();

private:
    bool readSystemDarkMode() const;
    void darkModeSettingChanged() override;

    juce::KilnAudioProcessor& processor;
    juce::KilnUserPrefs::PrefRegistry& preferences;
    KilnEditorControls& controls;
    Window window;
    Host& host;
    bool (*const& systemDarkModeQuery)();
    bool systemDarkMode = false;
    bool following = false;
};
