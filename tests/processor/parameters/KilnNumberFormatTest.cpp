/*
 * Checks that numbers are printed as printf would print them, but with a decimal point whatever
 * the process locale says.
 */
#include "processor/parameters/KilnNumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

TEST (KilnNumberFormat, PrintsLikePrintf)
{
    EXPECT_EQ (kilnFormatNumber ("%1.0f", 56.0), "56");
    EXPECT_EQ (kilnFormatNumber ("%1.1f", -3.2f), "-3.2");
    EXPECT_EQ (kilnFormatNumber ("+%0.1f", 2.5), "+2.5");
    EXPECT_EQ (kilnFormatNumber ("%0.2f", -24.0), "-24.00");
    EXPECT_EQ (kilnFormatNumber ("%0.3f", 1.5), "1.500");
    EXPECT_EQ (kilnFormatNumber ("%0.0f %%", 7.0), "7 %");
    // 101 digits, the point and one decimal make 103 characters.
    EXPECT_EQ (kilnFormatNumber ("%0.1f", 1.0e100).size(), 103u); // longer than the first buffer
}

TEST (KilnNumberFormat, DecimalPointIgnoresTheProcessLocale)
{
    const char* commaLocales[] = { "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8" };
    // Copied into a string, since later setlocale calls may overwrite the returned text.
    const std::string previous = std::setlocale (LC_NUMERIC, nullptr);

    bool switched = false;
    for (const char* name : commaLocales)
        if (std::setlocale (LC_NUMERIC, name) != nullptr)
        {
            switched = true;
            break;
        }
    if (! switched)
        GTEST_SKIP() << "no locale with a decimal comma is installed";

    const auto text = kilnFormatNumber ("%0.2f", -6.5);
    // Restored before the check, so that other tests do not run with a decimal comma.
    std::setlocale (LC_NUMERIC, previous.c_str());
    EXPECT_EQ (text, "-6.50");
}
