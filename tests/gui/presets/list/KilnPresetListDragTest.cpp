// Dragging user presets into a new order: the drop marker in the middle of
// the drag and the order of the user file after the release, a release
// after the list changed under the drag, sections that never drag, and a
// move the user file cannot take.

#include "support/JuceGuiEnvironment.h"

#include "PresetListFixture.h"
#include "support/ChildProcess.h"

using namespace swivel_test;

TEST (PresetListDrag, TheMarkerShowsForMovingSlotsAndTheReleaseMovesThePresetThere)
{
    using Names = std::vector<std::string>;
    struct Case
    {
        int row;
        int target;    ///< the offset brings the row's top to this row's ...
        bool toCentre; ///< ... centre (else its top) ...
        int extra;     ///< ... plus pixels; with no target: just the pixels
        bool marker;
        Names order;
    };
    const Case cases[] = {
        { 0, 0, true, 0, false, { "A", "B", "C" } },   // up to the first row's own centre
        { 0, 0, true, 1, true, { "B", "A", "C" } },    // one pixel past it
        { 0, -1, false, 3, false, { "A", "B", "C" } }, // a small drag
        { 1, 0, true, 1, false, { "A", "B", "C" } },   // not quite up to the first row's centre
        { 1, 0, true, 0, true, { "B", "A", "C" } },
        { 0, 2, false, 0, true, { "B", "C", "A" } }, // onto the last row: the end
        { 2, 0, false, 0, true, { "C", "A", "B" } },
        { 0, 2, true, 1, false, { "A", "B", "C" } }, // below the last row's centre
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "row " << c.row << " to " << c.target << (c.toCentre ? " centre " : " top ") << c.extra);
        PresetListFixture fixture;
        auto& header = fixture.header (0);
        auto& overlay = header.getDragOverlay();
        auto& row = fixture.row (0, std::size_t (c.row));
        int offset = c.extra;
        if (c.target >= 0)
        {
            const auto& target = fixture.row (0, std::size_t (c.target));
            offset += target.getY() + (c.toCentre ? target.getHeight() / 2 : 0) - row.getY();
        }

        fixture.press (row);
        fixture.drag (row, float (offset));
        EXPECT_EQ (overlay.isVisible(), offset != 0);
        EXPECT_EQ (overlay.getPainter().markerShown.load(), c.marker);
        if (c.marker)
        {
            const auto slot = overlay.findSlot();
            ASSERT_TRUE (slot.has_value());
            const int expectedY = *slot < 3 ? header.getRows()[std::size_t (*slot)]->getY() - overlay.getY() : overlay.getHeight();
            EXPECT_EQ (overlay.getPainter().markerY.load(), expectedY);
        }
        fixture.release (row, float (offset));
        EXPECT_FALSE (overlay.isVisible());
        EXPECT_FALSE (overlay.getPainter().markerShown.load());
        const auto sections = sectionNamesInFile (fixture.instance.files.user());
        EXPECT_EQ (sections.at (0), c.order);
        EXPECT_EQ (sections.at (1), (Names { "D", "E" })) << "other sections stay";
        EXPECT_TRUE (fixture.failures.empty());
    }
}

TEST (PresetListDrag, TheReleaseMovesTheDraggedPresetFoundAgainByItsUuid)
{
    PresetListFixture fixture;
    auto& c = fixture.row (0, 2);
    fixture.press (c);
    fixture.drag (c, -2.0f * float (c.getHeight()));
    ASSERT_TRUE (fixture.header (0).getDragOverlay().getPainter().markerShown.load());

    ASSERT_TRUE (fixture.controller().deleteUserPreset (1)); // B goes while C is dragged: C is now entry 1
    fixture.release (c, -2.0f * float (c.getHeight()));
    EXPECT_EQ (sectionNamesInFile (fixture.instance.files.user())[0], (std::vector<std::string> { "C", "A" }));
}

TEST (PresetListDrag, FactorySectionsAndSingleRowSectionsNeverDrag)
{
    PresetListFixture fixture (presetDocument ({ sectionObject ("Mine", { presetObject ("A", "u-a"), presetObject ("B", "u-b") }),
                                                 sectionObject ("Alone", { presetObject ("S", "u-s") }) }),
                               presetListFactoryDocument());
    const auto bytes = bytesOfFile (fixture.instance.files.user());
    for (std::size_t s : { 1u, 2u })
    {
        auto& row = fixture.row (s, 0);
        fixture.press (row);
        fixture.drag (row, 3.0f * float (row.getHeight()));
        EXPECT_FALSE (fixture.header (s).getDragOverlay().isDragging()) << "section " << s;
        EXPECT_FALSE (fixture.header (s).getDragOverlay().isVisible());
        fixture.release (row, 3.0f * float (row.getHeight()));
    }
    EXPECT_EQ (fixture.header (2).getDragOverlay().getParentComponent(), nullptr) << "a factory header has no overlay";
    EXPECT_EQ (bytesOfFile (fixture.instance.files.user()), bytes);
}

TEST (PresetListDrag, AMoveTheUserFileCannotTakeReportsWhyAndKeepsTheFile)
{
    PresetListFixture fixture;
    const auto bytes = bytesOfFile (fixture.instance.files.user());
    auto& a = fixture.row (0, 0);
    fixture.press (a);
    const float offset = 2.0f * float (a.getHeight());

    // A full disk: the rewritten file does not fit.
    const int code = runInChildProcess ([&] {
        limitFileSizeTo (16);
        fixture.drag (a, offset);
        fixture.release (a, offset);
        const auto problem = fixture.controller().getLastFileProblem().toStdString();
        if (fixture.failures.size() != 1 || problem.empty())
            return 1;
        return fixture.failures[0] == problem ? 0 : 2;
    });
    EXPECT_EQ (code, 0);
    EXPECT_EQ (bytesOfFile (fixture.instance.files.user()), bytes);
}
