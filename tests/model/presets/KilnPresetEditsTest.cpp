// The edits of the user preset file's document, one row per operation and
// starting document: the document afterwards and the result. Shapes that
// cannot be changed safely are refused and left as they were.

#include "model/presets/KilnPresetEdits.h"

#include <gtest/gtest.h>

#include <functional>

using json = nlohmann::json;
using KilnPresetEdits::Result;

namespace
{
using Edit = std::function<Result (json&, std::string*)>;

// The uuid "m" is what the replace, update, rename, delete and move edits below search for, so a
// row picks a hit or a miss by whether its starting document holds a preset with that uuid.
const json mine = { { "name", "Mine" }, { "uuid", "m" } };
// Same name as the preset above but another uuid. In the clash row the document holds "Mine" with
// uuid "x", so neither uuid matches and the clash rests on the name alone.
const json mineAgain = { { "name", "Mine" }, { "uuid", "m2" } };
// The extra note makes a replacement visible: a preset that kept its old content would lack it in
// the document afterwards.
const json newMine = { { "name", "Mine" }, { "uuid", "m" }, { "note", "new" } };

// The preset goes to the end of the first section's list: a section holding "A" ends as "A",
// "Mine". When there is no section yet, the User section is created to hold it.
const Edit add = [] (json& root, std::string* problem) { return KilnPresetEdits::addPreset (root, mine, problem); };
const Edit addAgain = [] (json& root, std::string* problem) { return KilnPresetEdits::addPreset (root, mineAgain, problem); };
// Matches by uuid, not by name, and keeps the place of the preset it finds. When no preset has
// uuid "m", it appends to the first section, even beside another "Mine" with uuid "x", where
// adding would report a clash.
const Edit replace = [] (json& root, std::string* problem) { return KilnPresetEdits::replacePreset (root, newMine, problem); };
// This preset carries a uuid of its own, so after the edit the preset it replaced can be found by
// uuid.
const json freshMine = { { "name", "Mine" }, { "uuid", "fresh" } };
// Takes the first preset named "Mine" whose uuid is missing or empty, and replaces it whole: the
// row whose match has a note "a" and a key "k" ends with only the name and the uuid "fresh".
// Namesakes with a uuid are passed over, and if no candidate is left the preset is appended.
const Edit replaceUnidentified = [] (json& root, std::string* problem) {
    return KilnPresetEdits::replacePresetWithoutUuid (root, freshMine, problem);
};
// Unlike the replace edit, a missing uuid gives notFound here and nothing is appended. The message
// pointer is unnamed because the function takes none, so a row with this edit cannot expect a
// refusal or a clash, which the test wants explained.
const Edit update = [] (json& root, std::string*) { return KilnPresetEdits::replaceExistingPreset (root, newMine); };
// Sets the name and the note together and leaves the other keys alone: the row with "x":1 keeps
// it, and gains a note it did not have before.
const Edit rename = [] (json& root, std::string*) { return KilnPresetEdits::renamePreset (root, "m", "Renamed", "n"); };
// Deletes each preset with the uuid, not just the first: with "m" once in section S and once in
// section T, both go. A section that becomes empty stays, with an empty list.
const Edit remove = [] (json& root, std::string*) { return KilnPresetEdits::deletePreset (root, "m"); };
// A place below zero is clamped to the first: a, b, m with place -3 becomes m, a, b.
const Edit moveFirst = [] (json& root, std::string*) { return KilnPresetEdits::movePreset (root, "m", -3); };
// A place beyond the end is clamped to the last: m, a, b with place 99 becomes a, b, m. The same
// edit also serves the row where the uuid is missing.
const Edit moveLast = [] (json& root, std::string*) { return KilnPresetEdits::movePreset (root, "m", 99); };
// The uuid is stored without looking for a preset that has it: an empty document ends as a product
// object holding only the favourite "m", with no sections created.
const Edit favour = [] (json& root, std::string* problem) { return KilnPresetEdits::setFavourite (root, "m", problem); };

// One row of the table. The documents are kept as text and parsed in the test, so a row can spell
// out shapes such as a null or a scalar exactly as a file would hold them.
struct EditCase
{
    const char* name;
    const char* start;
    Edit edit;
    Result result;
    const char* end; ///< nullptr: unchanged
};

// GoogleTest finds this function through the namespace of its argument and uses it to print a row,
// so it has to stay in the same namespace as EditCase. Without it, a failure would show the raw
// bytes of the struct instead of the row's name.
void PrintTo (const EditCase& c, std::ostream* out)
{
    *out << c.name;
}

// An unfinished piece of JSON: it opens the section object and its preset list, and each row that
// uses it must close both with "]}". It is a macro because only string literals join with their
// neighbours at compile time; a variable could not stand between them. In the raw string, \n is
// two characters, which the JSON parser turns into a line break.
#define USER_SECTION R"({"section":"User","about":"User presets. Hooray!\n","presets":[)"

// The rows copy the edits defined above, so those definitions must stay ahead of this table:
// objects in one source file are initialised in the order they are written, and a row placed
// earlier would copy an edit that is not set up yet.
const EditCase cases[] = {
    // Adding a preset to documents of every starting shape.
    { "add to an empty document", "{}", add, Result::changed, R"({"RQ4M":{"sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})" },
    { "add beside other products", R"({"XY12":{"a":[1,2]},"k":3})", add, Result::changed,
      R"({"XY12":{"a":[1,2]},"k":3,"RQ4M":{"sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})" },
    { "add to a normal file", R"({"RQ4M":{"favorite":"x","sections":[{"section":"S","presets":[{"name":"A","uuid":"a"}]}]}})", add, Result::changed,
      R"({"RQ4M":{"favorite":"x","sections":[{"section":"S","presets":[{"name":"A","uuid":"a"},{"name":"Mine","uuid":"m"}]}]}})" },
    { "add to a file of both keys changes only the new one", R"({"0417":{"sections":[]},"RQ4M":{"sections":[{"section":"S","presets":[]}]}})", add, Result::changed,
      R"({"0417":{"sections":[]},"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m"}]}]}})" },
    { "add to a file of the older layout migrates it first", R"({"0417":{"sections":[{"section":"S","presets":[]}]}})", add, Result::changed,
      R"({"0417":{"sections":[{"section":"S","presets":[]}]},"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m"}]}]}})" },
    { "a null product object is started", R"({"RQ4M":null})", add, Result::changed, R"({"RQ4M":{"sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})" },
    { "missing sections get the User section", R"({"RQ4M":{"favorite":"x"}})", add, Result::changed,
      R"({"RQ4M":{"favorite":"x","sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})" },
    { "empty sections get the User section", R"({"RQ4M":{"sections":[]}})", add, Result::changed, R"({"RQ4M":{"sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})" },
    { "null presets become a list", R"({"RQ4M":{"sections":[{"section":"S","presets":null}]}})", add, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m"}]}]}})" },
    { "a product entry that is no object is refused", R"({"RQ4M":[1]})", add, Result::refused, nullptr },
    { "sections that are an object are refused", R"({"RQ4M":{"sections":{"a":1}}})", add, Result::refused, nullptr },
    { "sections that are a scalar are refused", R"({"RQ4M":{"sections":7}})", add, Result::refused, nullptr },
    { "a first section that is no object is refused", R"({"RQ4M":{"sections":["S"]}})", add, Result::refused, nullptr },
    { "presets that are no list are refused", R"({"RQ4M":{"sections":[{"section":"S","presets":{}}]}})", add, Result::refused, nullptr },
    { "a name the first section holds clashes", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]}]}})", addAgain, Result::clash, nullptr },
    { "a name a later section holds does not clash",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[]},{"section":"T","presets":[{"name":"Mine","uuid":"x"}]}]}})", addAgain, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m2"}]},{"section":"T","presets":[{"name":"Mine","uuid":"x"}]}]}})" },

    // Replacing and updating find the preset by uuid wherever it sits.
    { "replace in a later section, in place",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]},{"section":"T","presets":[{"name":"Old","uuid":"m"},{"name":"Z","uuid":"z"}]}]}})", replace, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]},{"section":"T","presets":[{"name":"Mine","uuid":"m","note":"new"},{"name":"Z","uuid":"z"}]}]}})" },
    { "replace of a uuid the file lacks appends", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]}]}})", replace, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"},{"name":"Mine","uuid":"m","note":"new"}]}]}})" },
    { "update of a uuid the file lacks finds nothing", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]}]}})", update, Result::notFound, nullptr },
    { "update in place", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m"}]}]}})", update, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m","note":"new"}]}]}})" },

    // A preset without a uuid is replaced by its name; those with a uuid, and the others, stay.
    { "replace without a uuid takes the first of its name that has none, in place",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"},{"name":"Other"},{"name":"Mine","note":"a","k":1},{"name":"Mine","note":"b"}]},{"section":"T","presets":[{"name":"Mine"}]}]}})", replaceUnidentified, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"},{"name":"Other"},{"name":"Mine","uuid":"fresh"},{"name":"Mine","note":"b"}]},{"section":"T","presets":[{"name":"Mine"}]}]}})" },
    { "replace without a uuid in a later section, in place",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"A","uuid":"a"}]},{"section":"T","presets":[{"name":"Z"},{"name":"Mine","uuid":""},{"name":"Mine"}]}]}})", replaceUnidentified, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"A","uuid":"a"}]},{"section":"T","presets":[{"name":"Z"},{"name":"Mine","uuid":"fresh"},{"name":"Mine"}]}]}})" },
    { "replace without a uuid when every preset of its name has one appends",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"},{"name":"Other"}]}]}})", replaceUnidentified, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"},{"name":"Other"},{"name":"Mine","uuid":"fresh"}]}]}})" },
    { "replace without a uuid of the older layout migrates it first",
      R"({"0417":{"sections":[{"section":"S","presets":[{"name":"Mine"}]}]}})", replaceUnidentified, Result::changed,
      R"({"0417":{"sections":[{"section":"S","presets":[{"name":"Mine"}]}]},"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"fresh"}]}]}})" },
    { "replace without a uuid, nothing to take, into sections that are an object is refused", R"({"RQ4M":{"sections":{"a":1}}})", replaceUnidentified, Result::refused, nullptr },

    // Rename, delete and move read what they can and find nothing elsewhere.
    { "rename in a later section", R"({"RQ4M":{"sections":[{"section":"S","presets":[]},{"section":"T","presets":[{"name":"Mine","uuid":"m","x":1}]}]}})", rename, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[]},{"section":"T","presets":[{"name":"Renamed","note":"n","uuid":"m","x":1}]}]}})" },
    { "rename in a shape it cannot read", R"({"RQ4M":{"sections":{"T":{"presets":[{"name":"Mine","uuid":"m"}]}}}})", rename, Result::notFound, nullptr },
    { "delete every preset of the uuid, presets without one kept",
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"Mine","uuid":"m"},{"name":"N"}]},{"section":"T","presets":[{"name":"Again","uuid":"m"}]}]}})", remove, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"N"}]},{"section":"T","presets":[]}]}})" },
    { "delete the last preset leaves an empty list", R"({"RQ4M":{"sections":[)" USER_SECTION R"({"name":"Mine","uuid":"m"}]}]}})", remove, Result::changed,
      R"({"RQ4M":{"sections":[)" USER_SECTION R"(]}]}})" },
    { "delete of a uuid the file lacks", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"name":"A","uuid":"a"}]}]}})", remove, Result::notFound, nullptr },
    { "delete in presets that are no list", R"({"RQ4M":{"sections":[{"section":"S","presets":{"m":{"uuid":"m"}}}]}})", remove, Result::notFound, nullptr },
    { "move below the first place puts it first", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"uuid":"a"},{"uuid":"b"},{"uuid":"m"}]}]}})", moveFirst, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"uuid":"m"},{"uuid":"a"},{"uuid":"b"}]}]}})" },
    { "move past the end puts it last", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"uuid":"m"},{"uuid":"a"},{"uuid":"b"}]}]}})", moveLast, Result::changed,
      R"({"RQ4M":{"sections":[{"section":"S","presets":[{"uuid":"a"},{"uuid":"b"},{"uuid":"m"}]}]}})" },
    { "move of a uuid the file lacks", R"({"RQ4M":{"sections":[{"section":"S","presets":[{"uuid":"a"}]}]}})", moveLast, Result::notFound, nullptr },

    // The favourite.
    { "favourite into an empty document", "{}", favour, Result::changed, R"({"RQ4M":{"favorite":"m"}})" },
    { "favourite replaces the earlier one and keeps the rest", R"({"XY12":1,"RQ4M":{"favorite":"x","sections":[]}})", favour, Result::changed,
      R"({"XY12":1,"RQ4M":{"favorite":"m","sections":[]}})" },
    { "favourite of a product entry that is no object is refused", R"({"RQ4M":"text"})", favour, Result::refused, nullptr },
};
#undef USER_SECTION

// Carries no state of its own; it only gives the parameterised test its row type.
class DocumentEdit : public ::testing::TestWithParam<EditCase>
{
};
} // namespace

// Runs once for each row of the table: parse the starting text, apply the edit to the document,
// then check the result and what the edit left behind.
TEST_P (DocumentEdit, LeavesTheDocumentItShould)
{
    const auto& row = GetParam();
    const auto start = json::parse (row.start);
    auto document = start;
    std::string problem;

    // The message pointer is passed for each row, but the update, rename, delete and move edits
    // drop it. That is why a notFound row may end with an empty message, while a refused or
    // clashing one may not.
    EXPECT_EQ (row.edit (document, &problem), row.result);
    // Both sides are compared as parsed JSON, so the order of object keys and the spacing in a
    // row's text do not matter, while the order of presets in a list does.
    if (row.end != nullptr)
        EXPECT_EQ (document, json::parse (row.end));
    else
        EXPECT_FALSE (problem.empty() && row.result != Result::notFound) << "a refusal or a clash says why";
}

// The generated tests are numbered by their place in the table, so inserting a row renumbers those
// after it; the row's printed name is the steadier way to recognise a case.
INSTANTIATE_TEST_SUITE_P (Cases, DocumentEdit, ::testing::ValuesIn (cases));

TEST (KilnPresetEdits, UpdatingTheSoundRewritesOnlyUrlAndValuesOfThePresetAsTheDocumentHoldsIt)
{
    KilnPresetEdits::PlainValues values {};
    // The starting document stores 1 under the same key "3", so a sound that was not rewritten
    // would show up in the comparison.
    values[3] = -7.0f;
    // The preset sits in the second section and has a name, a note and an extra key that the call
    // knows nothing about. They stand for changes made elsewhere, which a sound update must not
    // overwrite.
    const auto start = json::parse (R"({"XY12":{"k":1},"RQ4M":{"favorite":"m","sections":[{"section":"S","presets":[{"name":"Mine","uuid":"x"}]},)"
                                    R"({"section":"T","presets":[{"name":"Renamed elsewhere","note":"theirs","uuid":"m","url":"old","values":{"3":1},"extra":[1]}]}]}})");

    auto document = start;
    ASSERT_EQ (KilnPresetEdits::updatePresetSound (document, "m", "new url", values), Result::changed);
    // The expected document is the starting one with just two keys of one preset changed, so the
    // comparison also catches any change to the other product, the favourite or the first section.
    auto expected = start;
    auto& preset = expected["RQ4M"]["sections"][1]["presets"][0];
    preset["url"] = "new url";
    // Only the values of this helper object are used; its empty texts never reach the document.
    // Building them the same way gives the full set of values, which replaces the old single-entry
    // object instead of being merged into it.
    preset["values"] = KilnPresetEdits::presetObject ("", "", "", "", values)["values"];
    EXPECT_EQ (document, expected);

    // Starts over from the unedited document, so that the failed lookup is judged on its own.
    document = start;
    EXPECT_EQ (KilnPresetEdits::updatePresetSound (document, "gone", "new url", values), Result::notFound);
    EXPECT_EQ (document, start);
}

TEST (KilnPresetEdits, ANewPresetHasExactlyItsFiveKeysAndEveryValue)
{
    KilnPresetEdits::PlainValues values {};
    values[0] = 1.0f;
    // 0.1 has no exact binary form, which makes this value show how floats are stored. The check
    // at the end expects the float widened to a double, about 0.10000000149, and not the double
    // 0.1.
    values[27] = 0.1f;
    const auto preset = KilnPresetEdits::presetObject ("N", "", "u", "id", values);

    // The JSON type keeps object keys sorted, so they come out alphabetically whatever order they
    // were set in, and the expected list is written in that order.
    std::vector<std::string> keys;
    for (const auto& [key, value] : preset.items())
        keys.push_back (key);
    EXPECT_EQ (keys, (std::vector<std::string> { "name", "note", "url", "uuid", "values" }));
    // Values left at their default are written too, so the count is the full number of parameters.
    // This has to stop the test on failure, because reading a missing key from a const JSON object
    // is undefined.
    ASSERT_EQ (preset["values"].size(), kilnNumParameters);
    EXPECT_EQ (preset["values"]["27"].get<double>(), double (0.1f));
}
