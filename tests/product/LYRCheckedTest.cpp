/*
 * Checks a holder for one optional value: reading it while empty throws, set fills it again after
 * invalidate, and equality takes emptiness into account.
 */
#include "core/types/LYRChecked.h"

#include <gtest/gtest.h>

#include <string>

TEST (LYRChecked, ReadingAnEmptyValueThrows)
{
    LYRChecked<float> empty;
    EXPECT_FALSE (empty.isValid());
    try
    {
        (void) empty.get();
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ (e.what(), "LYRChecked: value not valid");
    }
}

TEST (LYRChecked, HoldsSetsAndInvalidates)
{
    LYRChecked<std::string> text ("uuid");
    EXPECT_TRUE (text.isValid());
    EXPECT_EQ (text.get(), "uuid");

    text.invalidate();
    EXPECT_THROW ((void) text.get(), std::runtime_error);

    text.set ("other");
    EXPECT_EQ (text.get(), "other");

    EXPECT_EQ (LYRChecked<int> (3), LYRChecked<int> (3));
    EXPECT_FALSE (LYRChecked<int> (3) == LYRChecked<int> (4));
    EXPECT_EQ (LYRChecked<int>(), LYRChecked<int>());
    // A stored 0 and an empty value differ, so comparing the contents alone would not be enough.
    EXPECT_FALSE (LYRChecked<int> (0) == LYRChecked<int>());
}
