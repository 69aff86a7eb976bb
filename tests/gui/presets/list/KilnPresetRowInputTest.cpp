// Clicks on rows: selecting and applying, the menu click, a press on a row
// whose preset is gone, rows of presets without a uuid; the highlight and
// the default glyph following the controller.

#include "support/JuceGuiEnvironment.h"

#include "PresetListFixture.h"

#include <algorithm>

using namespace swivel_test;

namespace
{
// rfind with position 0 tries a match at the start of the line and nowhere else, so this is a
// prefix test: "value 0" accepts whatever follows the 0.
bool heardAny (const std::vector<std::string>& heard, const std::string& start)
{
    return std::any_of (heard.begin(), heard.end(), [&] (const std::string& line) { return line.rfind (start, 0) == 0; });
}
} // namespace

TEST (PresetRows, APlainClickSelectsAndAppliesTheCurrentOneOnlyWhenModified)
{
    PresetListFixture fixture;
    auto& heard = fixture.instance.heard;

    fixture.press (fixture.row (0, 0));
    EXPECT_EQ (fixture.current(), 0u);
    EXPECT_TRUE (heardAny (heard, "changed u-a"));
    EXPECT_TRUE (heardAny (heard, "value 0")) << "A stores a value for parameter 0";

    heard.clear();
    fixture.press (fixture.row (0, 0));
    EXPECT_TRUE (heard.empty()) << "the current, unmodified preset changes nothing";

    // The flag is set before heard is cleared, so whatever setting it reports is not mistaken for
    // the effect of the press.
    fixture.controller().setModified (true);
    heard.clear();
    fixture.press (fixture.row (0, 0));
    EXPECT_TRUE (heardAny (heard, "changed u-a")) << "the modified preset is applied again";
    EXPECT_FALSE (fixture.controller().isModified());

    // Indices run on through the sections: A to C are 0 to 2, D and E are 3 and 4, F1 and F2 are 5
    // and 6.
    fixture.press (fixture.row (2, 1));
    EXPECT_EQ (fixture.current(), 6u) << "a factory row selects too";
    EXPECT_TRUE (fixture.menus.empty());
}

TEST (PresetRows, RightClickAndCtrlClickAskForTheMenuAndLeaveTheSelection)
{
    PresetListFixture fixture;
    // Read beforehand, so the test does not depend on which preset is current at the start.
    const unsigned before = fixture.current();
    fixture.press (fixture.row (1, 1), juce::ModifierKeys::rightButtonModifier);
    fixture.press (fixture.row (2, 0), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ (fixture.menus, (std::vector<std::string> { "u-e", "f-1" }));
    EXPECT_EQ (fixture.current(), before);
}

TEST (PresetRows, APressOnARowWhosePresetIsGoneSelectsNothingAndStartsNoDrag)
{
    PresetListFixture fixture;
    fixture.press (fixture.row (0, 0));
    // The list is not rebuilt after the deletion, so the row at position 1 still stands for B
    // while the controller no longer knows its uuid.
    ASSERT_TRUE (fixture.controller().deleteUserPreset (1)); // B, before the list is rebuilt
    ASSERT_FALSE (fixture.controller().findPresetIndex ("u-b").isValid());
    // Cleared after the deletion, so the final check sees what the press, drag and release report
    // and nothing earlier.
    fixture.instance.heard.clear();

    auto& stale = fixture.row (0, 1);
    EXPECT_NO_THROW (fixture.press (stale));
    EXPECT_NO_THROW (fixture.drag (stale, 40));
    EXPECT_FALSE (fixture.header (0).getDragOverlay().isDragging());
    EXPECT_FALSE (fixture.header (0).getDragOverlay().getPainter().markerShown.load());
    fixture.release (stale, 40);
    EXPECT_TRUE (fixture.instance.heard.empty());
    // The first section has lost B and kept its order, so the attempted drag moved nothing in the
    // file.
    EXPECT_EQ (sectionNamesInFile (fixture.instance.files.user())[0], (std::vector<std::string> { "A", "C" }));
}

TEST (PresetRows, RowsWithoutAUuidSelectTheirOwnPresetAndNeverDrag)
{
    // X and Y share the empty uuid, so a search by uuid could not tell them apart. Each row must
    // lead to its own index, 1 for Y and 0 for X.
    PresetListFixture fixture (presetDocument ({ sectionObject ("Mine", { presetObject ("X", ""), presetObject ("Y", ""),
                                                                          presetObject ("Z", "u-z") }) }),
                               nullptr);
    fixture.press (fixture.row (0, 2));
    fixture.press (fixture.row (0, 1));
    EXPECT_EQ (fixture.current(), 1u);
    fixture.press (fixture.row (0, 0));
    EXPECT_EQ (fixture.current(), 0u);

    // Taken after the selections and compared byte by byte, so any rewrite that alters the file
    // would show, not just a changed order.
    const auto bytes = bytesOfFile (fixture.instance.files.user());
    fixture.press (fixture.row (0, 1));
    fixture.drag (fixture.row (0, 1), 60);
    EXPECT_FALSE (fixture.header (0).getDragOverlay().isDragging());
    fixture.release (fixture.row (0, 1), 60);
    EXPECT_EQ (bytesOfFile (fixture.instance.files.user()), bytes);
}

TEST (PresetRows, TheHighlightAndTheDefaultGlyphFollowTheController)
{
    PresetListFixture fixture;
    // Adds 1 for current and 2 for default, so 3 means both. Rows are gathered through all
    // sections in order, which makes the position in the vector the preset's index; at() throws if
    // there is no such row.
    const auto shows = [&] (unsigned preset) {
        std::vector<int> found;
        for (auto& header : fixture.list->getHeaders())
            for (auto& row : header->getRows())
            {
                const auto& painter = row->getPainter();
                found.push_back ((painter.selectedIndex.load() == painter.presetIndex ? 1 : 0)
                                 + (painter.defaultIndex.load() == painter.presetIndex ? 2 : 0));
            }
        return found.at (preset);
    };
    fixture.controller().selectPreset (1, 1, true);
    EXPECT_EQ (shows (1), 3) << "current and default";
    EXPECT_EQ (shows (0), 0);

    // Index 4 is E in the second section. B loses the highlight but stays the default, so its
    // value falls from 3 to 2.
    fixture.controller().selectPreset (4, 1, true);
    EXPECT_EQ (shows (4), 1);
    EXPECT_EQ (shows (1), 2);

    ASSERT_TRUE (fixture.controller().setDefaultPreset (5));
    EXPECT_EQ (shows (5), 2) << "without a rebuild";
    EXPECT_EQ (shows (1), 0);
    // The current preset is E, so no row of the first section may still be marked as selected.
    EXPECT_EQ (std::count_if (fixture.header (0).getRows().begin(), fixture.header (0).getRows().end(),
                              [] (const auto& row) { return row->getPainter().selectedIndex.load() == row->getPainter().presetIndex; }),
               0);
}
