/*
 * Checks which addresses may go to a browser and how they are rewritten first. Each row pairs an
 * input with the expected text, or with nullptr when the address must be refused. One
 * parameterised test handles both outcomes.
 */
#include "platform/browser/WebAddress.h"

#include <gtest/gtest.h>

namespace
{
struct AddressCase
{
    const char* given;
    const char* handedOn; // nullptr: refused
};

class WebAddressCases : public testing::TestWithParam<AddressCase>
{
};

TEST_P (WebAddressCases, AreRefusedOrEncodedSoNoOtherProgramReadsMoreIntoThem)
{
    const auto& c = GetParam();
    const auto result = webAddressForBrowser (c.given);

    if (c.handedOn == nullptr)
        EXPECT_FALSE (result.has_value()) << c.given;
    else
        EXPECT_EQ (result.value_or ("<refused>"), c.handedOn) << c.given;
}

// A percent sign stays when two hex digits follow, as in %20; otherwise it becomes %25, so "100%"
// turns into "100%25" and "%zz" into "%25zz". Bytes outside ASCII are encoded one by one: C3 A9
// gives %C3%A9. The scheme matches in capitals too and keeps its spelling, but a leading space or
// a missing host means refusal.
INSTANTIATE_TEST_SUITE_P (
    Table, WebAddressCases,
    testing::Values (
        AddressCase { "https://example.com/manual/3.15.0#MasterPan", "https://example.com/manual/3.15.0#MasterPan" },
        AddressCase { "HTTPS://example.com/", "HTTPS://example.com/" },
        AddressCase { "https://example.com/p/3.15.0?pan=-0.5&w=1e+06", "https://example.com/p/3.15.0?pan=-0.5&w=1e+06" },
        AddressCase { "https://example.com/a%20b", "https://example.com/a%20b" },
        AddressCase { "https://example.com/100%", "https://example.com/100%25" },
        AddressCase { "https://example.com/%zz", "https://example.com/%25zz" },
        AddressCase { "https://example.com/a b\"c`d", "https://example.com/a%20b%22c%60d" },
        AddressCase { "https://example.com/$(touch x)", "https://example.com/$(touch%20x)" },
        AddressCase { "https://example.com/\n-x\t", "https://example.com/%0A-x%09" },
        AddressCase { "https://example.com/\xC3\xA9", "https://example.com/%C3%A9" },
        AddressCase { "http://example.com/", nullptr },
        AddressCase { "file:///etc/passwd", nullptr },
        AddressCase { "javascript:alert(1)", nullptr },
        AddressCase { "--help https://example.com/", nullptr },
        AddressCase { " https://example.com/", nullptr },
        AddressCase { "https://", nullptr },
        AddressCase { "https:///path", nullptr },
        AddressCase { "", nullptr }));
} // namespace
