// The parameter control base over the real parameters: construction,
// enablement and the shown-disabled state (also in dependency mode), the
// shown value, locks, dimming and the focus order, language, visibility and
// hit testing, and what gaining and losing the keyboard focus does.

#include "ControlFixture.h"
#include "gui/controls/base/KilnBlankControl.h"
#include "gui/controls/base/KilnTapTempo.h"
#include "gui/foundation/lookandfeel/KilnLookAndFeel.h"
#include "product/KilnParameterIndex.h"
#include "support/NonFiniteFloats.h"

#include <cmath>
#include <stdexcept>

namespace
{
using swivel_test::settleAnimations;
using Painter = KilnControl::Painter;

using swivel_test::quietNaN;

// Tests reach the control through the fixture: makeControl builds it from a parameter index, with
// optional options, tap options and a parameter table, and the parameters, the host record and the
// clock also come from there. Changes are made by direct calls and writes to members, so each
// effect can be read straight after its call. Flags and animations left over from construction are
// cleared or settled first wherever a test has to tell a new change from an old one.
class KilnControlTest : public swivel_test::ControlFixture
{
};

/** A copy of the product's table in which parameter `index` is in dependency
    mode with the required list `required`, and the parameters `controllers`
    list it among their dependents. */
KilnParameterTable::Records dependencyTable (unsigned index, std::vector<int32_t> required,
                                             std::vector<unsigned> controllers)
{
    // Plain auto makes this a copy, so the edits below stay inside one test and the product's own
    // table keeps its rows.
    auto table = KilnParameterTable::records();
    table[index].enableRule = 1;
    table[index].enableSources = std::move (required);
    // The relation is stored on both sides: the required list sits in the dependent's row, while a
    // controller names the dependent in its own row. With index 7 and controllers 3 and 5, rows 3
    // and 5 each gain a 7. Appending keeps the dependents those rows already list.
    for (const auto controller : controllers)
        table[controller].disableTargets.push_back (static_cast<int32_t> (index));
    return table;
}
} // namespace

TEST_F (KilnControlTest, ConstructionForAnIndexAbove27ThrowsArrayAt)
{
    // A hand-written try block is used because the message is compared as well as the type. The
    // parameter pointer is valid here, so the index 28, one above the last valid 27, is the only
    // thing wrong.
    try
    {
        KilnBlankControl control (&parameter (0), 28, {}, {});
        // Reached only if the constructor returns. Without this line a control that accepted index
        // 28 would let the test pass without checking anything.
        ADD_FAILURE() << "no exception";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_STREQ (error.what(), "array::at");
    }
    // The opposite case: index 0 is valid and the parameter is null, which is reported with a
    // different exception type.
    EXPECT_THROW (KilnBlankControl (nullptr, 0, {}, {}), std::invalid_argument);
}

TEST_F (KilnControlTest, ConstructionBindsTheParameterAndBuildsThePainter)
{
    // The value is set before the control is built, because the checks below expect construction
    // to pick it up, both as the shown value and in the painter's staged data. 0.25 is exact in
    // binary, so comparing with equality is fine.
    parameter (KilnParam::LeftTrim).setValue (0.25f);
    KilnControl::Options options;
    options.ignoreKeyRepeat = true;
    auto control = makeControl (KilnParam::LeftTrim, options);

    EXPECT_EQ (control->displayedValue.load(), parameter (KilnParam::LeftTrim).getValue());
    EXPECT_EQ (control->getStoredTooltip(), "Left Trim");
    EXPECT_EQ (control->getRingData()->load()->index, static_cast<int> (KilnParam::LeftTrim));
    EXPECT_TRUE (control->getWantsKeyboardFocus());
    EXPECT_TRUE (control->ignoreKeyRepeat);
    // A new control already asks for a redraw, so its first frame does not depend on a later
    // change of value.
    EXPECT_TRUE (control->redrawRequested.load());
    // No tap options were passed, so there is no tap record. Code that uses tapTempo has to expect
    // null for such a control.
    EXPECT_EQ (control->tapTempo, nullptr);

    auto& painter = *control->painter;
    EXPECT_EQ (control->getScaffold()->painter.load().get(), &painter) << "installed as the component's painter";
    // This has to be an ASSERT: the lines below index into the list, and with fewer entries they
    // would read past its end.
    ASSERT_EQ (painter.animations.size(), 7u);
    EXPECT_EQ (painter.animations[Painter::tapPulse].getDuration(), 90.0f);
    EXPECT_EQ (painter.animations[Painter::hoverFade].getDuration(), 500.0f);
    EXPECT_FALSE (painter.animations[Painter::disabledLook].animated.load());
    EXPECT_FALSE (painter.animations[Painter::dimming].animated.load());
    // A progress of 1 is the finished position. An entry starting lower would make the control
    // fade or move in when it first appears.
    for (const auto& value : painter.animations)
        EXPECT_EQ (value.progress.load(), 1.0f) << "the first frame shows the initial state";
    EXPECT_EQ (painter.data.staged().value, 0.25f);
    EXPECT_TRUE (painter.contentChanged.load());
    EXPECT_EQ (painter.descriptor->index, KilnParam::LeftTrim) << "the painter's own copy of the row";
}

TEST_F (KilnControlTest, TheDescriptorDecidesBipolarTempoSyncAndTheTapRecord)
{
    for (unsigned index = 0; index < KilnParam::count; ++index)
    {
        auto control = makeControl (index);
        // The five bipolar parameters are written out here instead of being read from the table,
        // so a changed row in the table makes this test fail rather than changing the expectation
        // along with it.
        const bool bipolar = index == KilnParam::MasterPan || index == KilnParam::LeftTrim
                             || index == KilnParam::RightTrim || index == KilnParam::PreprocessInputGain
                             || index == KilnParam::PostprocessOutputGain;
        EXPECT_EQ (control->isBipolar, bipolar) << index;
        EXPECT_EQ (control->isTempoSyncable, index == KilnParam::PanGlideTime) << index;
        EXPECT_FALSE (control->isGroupedStyle) << index;
        EXPECT_TRUE (control->controllers.empty()) << "no parameter of the product is in dependency mode";
    }

    // Tap options of true and true create the record that the default options leave out. It starts
    // with no tap counted, so started is false.
    auto glide = makeControl (KilnParam::PanGlideTime, {}, { true, true });
    ASSERT_NE (glide->tapTempo, nullptr);
    EXPECT_DOUBLE_EQ (glide->tapTempo->longestInterval, 3.0);
    EXPECT_FALSE (glide->tapTempo->started);
}

TEST_F (KilnControlTest, TheTooltipShowsALatin1NameAsUTF8)
{
    auto table = KilnParameterTable::records();
    // The name holds the single byte E9, which is Latin-1 for an accented e. In UTF-8 the same
    // letter is the two bytes C3 A9, so the tooltip is right only if the name is converted and not
    // taken as UTF-8 already. The space after the escape also ends it; a following hex digit would
    // be read as part of the character.
    table[KilnParam::StereoWidth].name = "Caf\xe9 Width";
    auto control = makeControl (KilnParam::StereoWidth, {}, {}, table);
    EXPECT_EQ (control->getStoredTooltip(), juce::String::fromUTF8 ("Caf\xc3\xa9 Width"));
}

TEST_F (KilnControlTest, AnUnavailableOrUnlinkedParameterDisablesAndShowsTheControlDisabled)
{
    struct Case
    {
        bool available;
        bool acceptsValues;
        bool enabled;
    };
    // All four combinations of the two flags: only available together with accepting values leaves
    // the control enabled, and either flag alone is enough to disable it.
    const Case cases[] = { { true, true, true }, { false, true, false }, { true, false, false }, { false, false, false } };
    for (const auto& c : cases)
    {
        auto& pan = parameter (KilnParam::MasterPan);
        pan.setEnabled (c.available);
        pan.setLinkAccept (c.acceptsValues);
        auto control = makeControl (KilnParam::MasterPan);
        // The control is told to look at its parameter's flags again by this call, so the test
        // makes it after changing them and before checking anything.
        control->refreshEnabledState();

        EXPECT_EQ (control->isEnabled(), c.enabled) << c.available << c.acceptsValues;
        EXPECT_EQ (control->parameterEnabled.load(), c.enabled);
        EXPECT_EQ (control->shownDisabled.load(), ! c.enabled) << "no other parameter disables it";
        // The control's own parameter has an entry in disabledBy like the others. That lets the
        // shown state be worked out from the one array, with no separate case for the control's
        // own state.
        EXPECT_EQ (control->disabledBy[KilnParam::MasterPan].load(), ! c.enabled);
        EXPECT_TRUE (control->needsRepaint.load());
    }

    auto& pan = parameter (KilnParam::MasterPan);
    pan.setEnabled (true);
    pan.setLinkAccept (true);
    auto control = makeControl (KilnParam::MasterPan);
    pan.setEnabled (false);
    control->refreshEnabledState();
    // Disabling has started the fade, so it is run to its end here. The active animation checked
    // at the end can then only come from enabling the control again.
    settleAnimations (*control->painter);
    pan.setEnabled (true);
    control->refreshEnabledState();
    EXPECT_TRUE (control->isEnabled());
    EXPECT_FALSE (control->shownDisabled.load());
    EXPECT_TRUE (control->painter->animations[Painter::disabledLook].active.load()) << "the look fades back";
}

TEST_F (KilnControlTest, AnyDisablingParameterShowsTheControlDisabled)
{
    auto control = makeControl (KilnParam::LevelPanAmt);
    control->refreshEnabledState();
    settleAnimations (*control->painter);

    // The flags are written directly, standing for another parameter that disables this one.
    // Writing a flag changes nothing on screen by itself; updateDisabledState turns the array into
    // the shown state.
    control->disabledBy[KilnParam::LevelPanOnOff] = true;
    control->updateDisabledState();
    EXPECT_TRUE (control->shownDisabled.load());
    EXPECT_TRUE (control->isEnabled()) << "shown disabled, still enabled";
    EXPECT_TRUE (control->painter->animations[Painter::disabledLook].active.load());

    // Without settling, the animation would still be active from the first flag, and the check
    // below could not tell a restart from the old run.
    settleAnimations (*control->painter);
    control->disabledBy[KilnParam::MasterOnOff] = true;
    control->updateDisabledState();
    EXPECT_FALSE (control->painter->animations[Painter::disabledLook].active.load()) << "no change, no restart";

    // Outside dependency mode one set flag is enough to show the control disabled, so both have to
    // be cleared before the look goes away.
    control->disabledBy[KilnParam::LevelPanOnOff] = false;
    control->disabledBy[KilnParam::MasterOnOff] = false;
    control->updateDisabledState();
    EXPECT_FALSE (control->shownDisabled.load());
}

TEST_F (KilnControlTest, InDependencyModeEitherControllerKeepsTheControlEnabled)
{
    // The last index plays two parts: it lists the control among its dependents, which would make
    // it a controller, and it is also on the required list. The required list wins, so two
    // controllers remain out of the three passed in.
    constexpr unsigned own = KilnParam::DelayPanMult, first = KilnParam::DelayPanOnOff,
                       second = KilnParam::PhasePanOnOff, required = KilnParam::MasterOnOff,
                       listedButRequired = KilnParam::SpectralPanOnOff;
    const auto table = dependencyTable (own, { static_cast<int32_t> (required), static_cast<int32_t> (listedButRequired) },
                                        { first, second, listedButRequired });
    auto control = makeControl (own, {}, {}, table);
    ASSERT_EQ (control->controllers.size(), 2u) << "a parameter on the required list is no controller";
    EXPECT_TRUE (control->controllers.contains (first) && control->controllers.contains (second));

    struct Case
    {
        std::vector<unsigned> disabling;
        bool shownDisabled;
    };
    // A control in dependency mode is shown enabled while at least one controller is enabled,
    // every required parameter is enabled and its own parameter is enabled. With only the first
    // disabled, the second still carries it; with both disabled nothing does. A disabled required
    // parameter decides alone, even with both controllers on. The last row differs from the
    // ordinary mode, where any set flag counts.
    const Case cases[] = {
        { {}, false },
        { { first }, false },
        { { second }, false },
        { { first, second }, true },
        { { required }, true },
        { { own }, true },
        { { KilnParam::LevelPanAmt }, false }, // not a controller: no say
    };
    for (const auto& c : cases)
    {
        // One control serves all the cases, so the flags of the case before are cleared first.
        // Otherwise they would add up and later rows would come out disabled for the wrong reason.
        for (auto& flag : control->disabledBy)
            flag = false;
        for (const auto index : c.disabling)
            control->disabledBy[index] = true;
        control->updateDisabledState();
        EXPECT_EQ (control->shownDisabled.load(), c.shownDisabled) << "disabled by " << c.disabling.size();
    }

    // Only the master switch lists Level Pan Vol Comp among its dependents;
    // on the required list it is no controller.
    constexpr unsigned volComp = KilnParam::LevelPanVolComp;
    auto lonely = makeControl (volComp, {}, {}, dependencyTable (volComp, { KilnParam::MasterOnOff }, {}));
    ASSERT_TRUE (lonely->controllers.empty());
    // No flag has been set by the test, and the control still ends up shown disabled: the
    // condition that some controller is enabled cannot hold for an empty list.
    lonely->updateDisabledState();
    EXPECT_TRUE (lonely->shownDisabled.load()) << "without controllers nothing enables it";
}

TEST_F (KilnControlTest, ANewShownValueRestartsTheValueAnimationOnce)
{
    auto control = makeControl (KilnParam::StereoWidth);
    auto& painter = *control->painter;
    // Construction leaves contentChanged and redrawRequested set. They are cleared, and the
    // animations settled, so that whatever is set below was set by setDisplayedValue.
    settleAnimations (painter);
    painter.contentChanged = false;
    control->redrawRequested = false;

    // Setting the value already shown returns false and leaves the animation, the change count and
    // the painter alone, so a regular refresh with an unchanged value causes no redraw.
    EXPECT_FALSE (control->setDisplayedValue (control->displayedValue.load()));
    EXPECT_FALSE (painter.animations[Painter::valueChange].active.load());
    EXPECT_EQ (control->valueChanges, 0);
    EXPECT_FALSE (painter.contentChanged.load());

    EXPECT_TRUE (control->setDisplayedValue (0.75f));
    EXPECT_EQ (control->displayedValue.load(), 0.75f);
    EXPECT_EQ (painter.data.staged().value, 0.75f);
    EXPECT_TRUE (painter.animations[Painter::valueChange].active.load());
    EXPECT_EQ (control->valueChanges, 1);
    EXPECT_TRUE (painter.contentChanged.load());
    EXPECT_TRUE (control->redrawRequested.load());

    // NaN is unequal to everything, itself included, so a comparison with the shown value always
    // finds a difference. The count goes from 1 to 3 over these two calls.
    EXPECT_TRUE (control->setDisplayedValue (quietNaN));
    EXPECT_TRUE (control->setDisplayedValue (quietNaN)) << "NaN counts as changed";
    EXPECT_EQ (control->valueChanges, 3);
}

TEST_F (KilnControlTest, ThePowerParametersControlNeverShowsTheLockMarker)
{
    auto power = makeControl (KilnParam::MasterOnOff);
    power->refreshEnabledState();
    // refreshEnabledState raises needsRepaint, so it is lowered again before the lock is set. A
    // true flag afterwards would then come from setLocked.
    power->needsRepaint = false;
    power->setLocked (true);
    EXPECT_FALSE (power->painter->data.staged().locked);
    EXPECT_FALSE (power->painter->data.staged().lockable);
    EXPECT_FALSE (power->needsRepaint.load());

    auto pan = makeControl (KilnParam::MasterPan);
    pan->refreshEnabledState();
    EXPECT_TRUE (pan->painter->data.staged().lockable);
    pan->needsRepaint = false;
    pan->setLocked (true);
    EXPECT_TRUE (pan->painter->data.staged().locked);
    EXPECT_TRUE (pan->needsRepaint.load());
    // The second setLocked passes the same state. Lowering the flag in between shows that only a
    // real change asks for a repaint.
    pan->needsRepaint = false;
    pan->setLocked (true);
    EXPECT_FALSE (pan->needsRepaint.load()) << "unchanged";
    pan->setLocked (false);
    EXPECT_FALSE (pan->painter->data.staged().locked);
}

TEST_F (KilnControlTest, ADimmedControlIsLeftOutOfTheFocusOrder)
{
    juce::Component parent;
    // This makes the parent the scope in which the traverser looks for the next component.
    parent.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    parent.setBounds (0, 0, 300, 100);
    std::vector<std::unique_ptr<swivel_test::RecordingControl>> controls;
    for (const unsigned index : { KilnParam::LeftTrim, KilnParam::RightTrim, KilnParam::StereoWidth })
    {
        controls.push_back (makeControl (index));
        // The control has already been added, so the size is 1, 2 and 3 and the left edges are 50,
        // 100 and 150. The traverser orders components on one row from left to right, which gives
        // the order of the vector.
        controls.back()->setBounds (static_cast<int> (controls.size()) * 50, 0, 40, 20);
        parent.addChildComponent (*controls.back());
        controls.back()->setVisible (true);
    }

    juce::KeyboardFocusTraverser traverser;
    EXPECT_EQ (traverser.getNextComponent (controls[0].get()), controls[1].get());

    // The dimming animation is brought to rest first, so finding it active after setDimmed shows
    // that the call started it.
    settleAnimations (*controls[1]->painter);
    controls[1]->setDimmed (true);
    EXPECT_TRUE (controls[1]->painter->data.staged().dimmed);
    EXPECT_TRUE (controls[1]->painter->animations[Painter::dimming].active.load());
    // The middle control is still visible and still a child of the parent, but the step from the
    // first now lands on the third. Undimming below puts it back in its old place.
    EXPECT_EQ (traverser.getNextComponent (controls[0].get()), controls[2].get());

    controls[1]->setDimmed (false);
    EXPECT_FALSE (controls[1]->painter->data.staged().dimmed);
    EXPECT_EQ (traverser.getNextComponent (controls[0].get()), controls[1].get());
    // The parent does not own its children. They are detached here while all of them still exist,
    // and the vector then frees them.
    for (auto& control : controls)
        parent.removeChildComponent (control.get());
}

TEST_F (KilnControlTest, ALanguageMovesTheControlByItsOffsetAndReachesThePainter)
{
    auto table = KilnParameterTable::records();
    // Offsets are looked up by language code within the parameter's row, so only this control
    // moves, and only for languages that have an entry.
    table[KilnParam::MasterPan].languageOffsets["ko"] = { 3.0f, -2.0f };
    auto control = makeControl (KilnParam::MasterPan, {}, {}, table);
    {
        // The block ends the life of the write handle before setLanguage changes the same data.
        // The hover look is set so the test can see which calls keep it and which drop it.
        auto data = control->painter->data.write();
        data->hover = true;
    }

    control->needsRepaint = false;
    // Valid language numbers run from 0 to 12, and both calls miss that range by one. The whole
    // call is then ignored: the language stays at 12, the hover look stays and no repaint is asked
    // for.
    control->setLanguage ({ 13, 1 }, false);
    control->setLanguage ({ -1, 1 }, false);
    EXPECT_EQ (control->painter->data.staged().language, 12) << "outside the 13 codes: nothing";
    EXPECT_TRUE (control->painter->data.staged().hover);
    EXPECT_FALSE (control->needsRepaint.load());

    control->setLanguage ({ static_cast<int> (KilnLanguage::Language::Korean), 1 }, true);
    EXPECT_EQ (control->getTransform(), juce::AffineTransform::translation (3.0f, -2.0f));
    const auto& data = control->painter->data.staged();
    EXPECT_EQ (data.language, 1);
    EXPECT_EQ (data.colourScheme, 1);
    EXPECT_TRUE (data.hoverMarkers);
    EXPECT_TRUE (data.hover);
    EXPECT_TRUE (control->needsRepaint.load());

    // A language without an offset does not put the control back to its untranslated place; the
    // transform set for Korean stays.
    control->setLanguage ({ static_cast<int> (KilnLanguage::Language::French), 0 }, false);
    EXPECT_EQ (control->getTransform(), juce::AffineTransform::translation (3.0f, -2.0f)) << "no offset: unchanged";
    EXPECT_FALSE (control->painter->data.staged().hoverMarkers);
    EXPECT_FALSE (control->painter->data.staged().hover) << "markers off drop the hover look";
}

TEST_F (KilnControlTest, AHiddenParametersControlStaysInvisible)
{
    auto control = makeControl (KilnParam::LevelPanMode);
    parameter (KilnParam::LevelPanMode).setHiddenByConfiguration (true);
    control->setVisible (true);
    // The request is remembered even when it cannot be met, which is why it is kept apart from the
    // component's own visible state.
    EXPECT_TRUE (control->visibleRequested);
    EXPECT_FALSE (control->isVisible());

    parameter (KilnParam::LevelPanMode).setHiddenByConfiguration (false);
    // Passing the remembered request through setVisible again, once the parameter is no longer
    // hidden, is what makes the control appear.
    control->setVisible (control->visibleRequested);
    EXPECT_TRUE (control->isVisible());
    control->setVisible (false);
    EXPECT_FALSE (control->isVisible());
    EXPECT_FALSE (control->visibleRequested);
}

TEST_F (KilnControlTest, ExcludedRectanglesTakeNoClicksEdgesIncluded)
{
    auto table = KilnParameterTable::records();
    // The first rectangle starts at 10, 10 and is 20 wide and high, so it reaches to 30, 30. The
    // second has no width and excludes nothing, although its edge would otherwise take in x = 50.
    table[KilnParam::StereoWidth].excludedRects = { { 10.0f, 10.0f, 20.0f, 20.0f }, { 50.0f, 0.0f, 0.0f, 40.0f } };
    auto control = makeControl (KilnParam::StereoWidth, {}, {}, table);
    control->setBounds (0, 0, 100, 40);

    struct Case
    {
        int x, y;
        bool hit;
    };
    // The far corner 30, 30 is still excluded and 31, 30 is not. A usual rectangle test, which
    // leaves out the right and bottom edges, would get the corner wrong.
    const Case cases[] = { { 10, 10, false }, { 30, 30, false }, { 20, 15, false }, { 9, 10, true }, { 31, 30, true }, { 50, 20, true }, { 0, 0, true } };
    for (const auto& c : cases)
        EXPECT_EQ (control->hitTest (c.x, c.y), c.hit) << c.x << ", " << c.y;

    // The inner rectangle of Left Trim is {8, 10, 112, 29}: left and top edges in, right and bottom out.
    auto trim = makeControl (KilnParam::LeftTrim);
    EXPECT_TRUE (trim->isInHitArea ({ 8.0f, 10.0f }));
    // The right edge is 8 + 112 = 120 and the bottom edge 10 + 29 = 39, and points exactly on them
    // are outside. Excluded rectangles treat those edges the other way.
    EXPECT_FALSE (trim->isInHitArea ({ 120.0f, 20.0f }));
    EXPECT_FALSE (trim->isInHitArea ({ 50.0f, 39.0f }));
    EXPECT_FALSE (trim->isInHitArea ({ 7.9f, 20.0f }));
}

TEST_F (KilnControlTest, LosingTheFocusEndsTypingTapsHeldKeysAndTheKeyboardGesture)
{
    KilnControl::Options options;
    options.textEntryKind = 1;
    auto glide = makeControl (KilnParam::PanGlideTime, options, { true, true });
    auto& parameterOfGlide = parameter (KilnParam::PanGlideTime);

    // Each field gets a value different from its reset value, so a field that focusLost forgot to
    // clear would show up below.
    glide->tapTempo->started = true;
    glide->tapTempo->smoothedInterval = 0.5;
    glide->tapTempo->smoothedValid = true;
    glide->tapTempo->lastTapTime = 12.0;
    glide->tapTempo->source = 2;
    glide->typedText.set ("12");
    // The arrow goes in through the key handler, which records it as held. The release on losing
    // the focus works from that record, since the real key-up would go to another component.
    glide->keys().keyPressed (juce::KeyPress (juce::KeyPress::upKey), glide.get());
    // Gestures are counted by source. This opens the keyboard's, the one that losing the focus has
    // to close.
    parameterOfGlide.beginGesture (KilnAudioParameter::keyboardSource);
    glide->needsRepaint = false;

    glide->focusLost (juce::Component::focusChangedByTabKey);

    EXPECT_FALSE (glide->tapTempo->started);
    EXPECT_FALSE (glide->tapTempo->smoothedValid);
    EXPECT_EQ (glide->tapTempo->smoothedInterval, 0.0);
    EXPECT_EQ (glide->tapTempo->lastTapTime, 0.0);
    EXPECT_EQ (glide->tapTempo->source, 0);
    EXPECT_TRUE (glide->typedText.isEmpty());
    EXPECT_EQ (glide->typedTexts.back(), juce::String());
    EXPECT_EQ (glide->keyUps, std::vector<int> { juce::KeyPress::upKey }) << "released with key-up";
    EXPECT_TRUE (glide->getHeldKeys().empty());
    EXPECT_EQ (parameterOfGlide.getOpenGestureCount (KilnAudioParameter::keyboardSource), 0);
    EXPECT_EQ (host.begins[KilnParam::PanGlideTime], 1);
    EXPECT_EQ (host.ends[KilnParam::PanGlideTime], 1) << "one end for the host";
    EXPECT_TRUE (glide->needsRepaint.load());

    // A second loss finds no open gesture. The host must see as many ends as begins, so the count
    // has to stay at 1.
    glide->focusLost (juce::Component::focusChangedDirectly);
    EXPECT_EQ (host.ends[KilnParam::PanGlideTime], 1) << "nothing left to end";
}

TEST_F (KilnControlTest, GainingTheFocusForgetsHeldKeysWithoutKeyUp)
{
    auto control = makeControl (KilnParam::MasterPan);
    control->keys().keyPressed (juce::KeyPress (juce::KeyPress::leftKey), control.get());
    ASSERT_EQ (control->getHeldKeys().size(), 1u);

    // Gaining the focus also empties the record of held keys, but silently: no key-up is reported,
    // unlike on losing it.
    control->focusGained (juce::Component::focusChangedByTabKey);
    EXPECT_TRUE (control->getHeldKeys().empty());
    EXPECT_TRUE (control->keyUps.empty());
    EXPECT_EQ (control->mouse.lastFocusByClickMs, 0) << "not by a click";
    EXPECT_TRUE (control->needsRepaint.load());

    // The clock is moved on before the click, and the time stored must be the clock's current one.
    // The gain by Tab above left the stored time at 0.
    clock.advance (std::chrono::milliseconds (5));
    control->focusGained (juce::Component::focusChangedByMouseClick);
    EXPECT_EQ (control->mouse.lastFocusByClickMs, clock.wallMs);
}

TEST_F (KilnControlTest, KeysComeOnlyFromTheControlAndNotWhileItsMenuIsOpen)
{
    auto control = makeControl (KilnParam::LevelPanLaw);
    juce::Component other;
    EXPECT_TRUE (control->acceptsKeysFrom (control.get()));
    EXPECT_FALSE (control->acceptsKeysFrom (&other));
    // With the menu open even the control's own keys are turned down, so a key meant for the menu
    // does not also change the value.
    control->menuOpen = true;
    EXPECT_FALSE (control->acceptsKeysFrom (control.get()));
}

TEST_F (KilnControlTest, TheLookAndFeelGivesTheParametersColour)
{
    KilnLookAndFeel lookAndFeel;
    const KilnControl::LookAndFeelMethods methods (lookAndFeel);
    auto control = makeControl (KilnParam::PanGlideTime);
    for (const int scheme : { 0, 1 })
    {
        // The scheme changes after the methods object was built, so the colour has to be looked up
        // at each call. A colour kept from construction would fail for one of the two schemes.
        lookAndFeel.setColourScheme (scheme);
        EXPECT_EQ (methods.getControlColour (*control), lookAndFeel.getControlColour (KilnParam::PanGlideTime));
        // The check above only shows that two lookups agree. This one ties them to the colour
        // table, so both being wrong in the same way is caught too.
        EXPECT_EQ (methods.getControlColour (*control),
                   KilnColourSchemes::parameterColour (KilnParam::PanGlideTime, scheme));
    }
}
