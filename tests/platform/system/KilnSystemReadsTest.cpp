// The machine's description read from fixture trees in place of "/": the
// distribution's name, the kernel release, the DMI model and the processor,
// with files present, absent, oversized and not UTF-8; and nothing private
// read from a tree full of it.

#include "platform/system/KilnMachineModel.h"
#include "platform/system/KilnOperatingSystem.h"
#include "platform/system/KilnProcessorBrand.h"
#include "platform/system/KilnSystemText.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using swivel_test::TempFolder;

namespace
{
/** A tree holding a normal machine's description files. */
void writeSystemFixture (const TempFolder& root)
{
    // NAME and PRETTY_NAME differ on purpose, so a description built from the wrong key shows up
    // in the expected text.
    swivel_test::writeBytes (root / "etc/os-release",
                             "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n");
    swivel_test::writeBytes (root / "proc/sys/kernel/osrelease", "6.1.0-18-amd64\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/sys_vendor", "LENOVO\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/product_name", "20XW0026GE\n");
    // Two processors with different model names: the expected brand is the first one's, so a
    // reader that let later entries overwrite earlier ones would return "Second".
    swivel_test::writeBytes (root / "proc/cpuinfo",
                             "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) i7-1165G7 @ 2.80GHz\n"
                             "\nprocessor\t: 1\nmodel name\t: Second\n");
}
} // namespace

TEST (SystemText, CleaningKeepsUtf8TextOnOneTrimmedLineAndDropsTheRest)
{
    struct Case
    {
        std::string in;
        std::string out;
    };
    // A run of control characters becomes one space, and one at the end is trimmed away. Text that
    // is not valid UTF-8 gives an empty result as a whole, not just without the bad bytes:
    // "Latin-1 \xfc" does not become "Latin-1". The invalid forms are a stray byte, a two-byte
    // spelling of "/", an encoded surrogate and a sequence that stops after two of three bytes.
    // The literal with the umlaut is split because the "e" would otherwise count as a further hex
    // digit of \x9f.
    const Case cases[] = {
        { "  LENOVO \n", "LENOVO" },
        { "Name\twith\r\ncontrols\x7f", "Name with controls" },
        { "Gr\xc3\xbc\xc3\x9f"
          "e",
          "Gr\xc3\xbc\xc3\x9f"
          "e" },
        { "Latin-1 \xfc", "" },
        { "overlong \xc0\xaf", "" },
        { "surrogate \xed\xa0\x80", "" },
        { "cut \xe2\x82", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (KilnSystemText::clean (c.in), c.out) << c.in;

    // 201 bytes go in and exactly maxBytes must come out, so the text is shortened rather than
    // dropped for its length.
    const auto longText = KilnSystemText::clean (std::string (100, 'a') + " " + std::string (100, 'b'));
    EXPECT_EQ (longText.size(), KilnSystemText::maxBytes);
    // A multi-byte character is never cut in half at the limit.
    std::string euros;
    // 100 euro signs of 3 bytes each make 300 bytes, enough to reach the limit.
    for (int i = 0; i < 100; ++i)
        euros += "\xe2\x82\xac";
    const auto cut = KilnSystemText::clean (euros);
    // Integer division rounds the limit down to whole characters: a limit of 3n + 1 or 3n + 2
    // bytes leaves 3n.
    EXPECT_EQ (cut.size(), KilnSystemText::maxBytes / 3 * 3);
    EXPECT_EQ (cut.back(), '\xac') << "ends with a whole euro sign";
}

TEST (SystemReads, AFixtureTreeDescribesItsMachine)
{
    TempFolder root;
    writeSystemFixture (root);
    // The kernel release file ends in a newline, so this also shows that each part is trimmed
    // before it goes between the parentheses.
    EXPECT_EQ (KilnOperatingSystem::describe (root.path()), "Linux Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)");
    EXPECT_EQ (KilnMachineModel::describe (root.path()), "LENOVO 20XW0026GE");
    EXPECT_EQ (KilnProcessorBrand::fromCpuInfo (root.path()), "Intel(R) Core(TM) i7-1165G7 @ 2.80GHz");
}

// Each case spoils one file of an otherwise complete tree and checks both descriptions, so a lost
// part must neither leave stray spaces or brackets behind nor affect the other description.
TEST (SystemReads, MissingOversizedAndNonUtf8FilesLeaveTheirPartOut)
{
    struct Case
    {
        const char* name;
        const char* file;
        std::string bytes; ///< empty: the file is removed
        std::string os;
        std::string model;
    };
    // One byte past the limit, the smallest size that has to be refused.
    const std::string oversized (size_t (KilnSystemText::maxFileBytes) + 1, 'x');
    const std::string full = "Linux Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)";
    // The oversized os-release begins with a well-formed PRETTY_NAME=Big, yet "Big" is not
    // expected: a file over the limit is ignored whole, not read up to the limit. The case with
    // only NAME shows that NAME does not stand in for a missing PRETTY_NAME.
    const Case cases[] = {
        { "no os-release", "etc/os-release", "", "Linux (6.1.0-18-amd64)", "LENOVO 20XW0026GE" },
        { "no PRETTY_NAME", "etc/os-release", "NAME=Debian\n", "Linux (6.1.0-18-amd64)", "LENOVO 20XW0026GE" },
        { "oversized os-release", "etc/os-release", "PRETTY_NAME=Big\n" + oversized, "Linux (6.1.0-18-amd64)", "LENOVO 20XW0026GE" },
        { "Latin-1 PRETTY_NAME", "etc/os-release", "PRETTY_NAME=\"M\xfcnchen OS\"\n", "Linux (6.1.0-18-amd64)", "LENOVO 20XW0026GE" },
        { "no kernel release", "proc/sys/kernel/osrelease", "", "Linux Debian GNU/Linux 12 (bookworm)", "LENOVO 20XW0026GE" },
        { "no vendor", "sys/class/dmi/id/sys_vendor", "", full, "20XW0026GE" },
        { "no product", "sys/class/dmi/id/product_name", "", full, "LENOVO" },
        { "oversized product", "sys/class/dmi/id/product_name", oversized, full, "LENOVO" },
        { "Latin-1 vendor", "sys/class/dmi/id/sys_vendor", "Fa\xe7on\n", full, "20XW0026GE" },
    };
    for (const auto& c : cases)
    {
        // A new tree for each case, so that no change carries over into the next.
        TempFolder root;
        writeSystemFixture (root);
        if (c.bytes.empty())
            std::filesystem::remove (root / c.file);
        else
            swivel_test::writeBytes (root / c.file, c.bytes);
        EXPECT_EQ (KilnOperatingSystem::describe (root.path()), c.os) << c.name;
        EXPECT_EQ (KilnMachineModel::describe (root.path()), c.model) << c.name;
    }

    // With no files at all only the fixed word "Linux" is left; the model and the processor brand
    // are empty strings, not placeholders.
    TempFolder empty;
    EXPECT_EQ (KilnOperatingSystem::describe (empty.path()), "Linux");
    EXPECT_EQ (KilnMachineModel::describe (empty.path()), "");
    EXPECT_EQ (KilnProcessorBrand::fromCpuInfo (empty.path()), "");
}

TEST (SystemReads, WithoutEtcOsReleaseTheDistributionComesFromUsrLib)
{
    struct Case
    {
        const char* name;
        std::string etc; ///< empty: no etc/os-release
        std::string os;
    };
    const Case cases[] = {
        { "only usr/lib/os-release", "", "Linux Fedora Linux 39 (6.1.0-18-amd64)" },
        { "both: etc/os-release wins", "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
          "Linux Debian GNU/Linux 12 (bookworm) (6.1.0-18-amd64)" },
    };
    for (const auto& c : cases)
    {
        TempFolder root;
        writeSystemFixture (root);
        // Written in both cases and naming another distribution than etc/os-release, so the result
        // tells which of the two files was used.
        swivel_test::writeBytes (root / "usr/lib/os-release", "NAME=Fedora\nPRETTY_NAME=\"Fedora Linux 39\"\n");
        // The fixture has already written an etc/os-release, so the fallback case must remove it
        // first.
        if (c.etc.empty())
            std::filesystem::remove (root / "etc/os-release");
        else
            swivel_test::writeBytes (root / "etc/os-release", c.etc);
        EXPECT_EQ (KilnOperatingSystem::describe (root.path()), c.os) << c.name;
    }
}

TEST (SystemReads, OsReleaseValuesAreUnquotedAsTheFormatSays)
{
    // In the escaped case the file's value ends in two backslashes and a quote. The backslashes
    // have to be taken as a pair, giving one backslash; pairing the second with the quote would
    // lose the end of the value. The carriage return case has a character after the closing quote
    // that must not end up in the name.
    const std::pair<std::string, std::string> cases[] = {
        { "PRETTY_NAME=Plain", "Plain" },
        { "PRETTY_NAME=\"Double quoted\"", "Double quoted" },
        { "PRETTY_NAME='Single quoted'", "Single quoted" },
        { "PRETTY_NAME=\"Escaped \\\"quote\\\" and \\\\\"", "Escaped \"quote\" and \\" },
        { "PRETTY_NAME=\"First\"\nPRETTY_NAME=\"Last wins\"", "Last wins" },
        { "PRETTY_NAME=\"Windows line\"\r\n", "Windows line" },
        { "# PRETTY_NAME=\"comment\"\nNAME=x", "" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ (KilnOperatingSystem::prettyNameOf (text), expected) << text;
}

TEST (SystemReads, NothingPrivateBesideTheDescriptionFilesIsRead)
{
    TempFolder root;
    writeSystemFixture (root);
    // Made-up values that are easy to recognise, planted below in files that sit next to the ones
    // the descriptions need.
    const std::string secrets[] = { "host-ragnhild", "user-ragnhild", "/home/ragnhild", "SERIAL-4711",
                                    "4c4c4544-0042-3510-8052-b4c04f4e3832", "00:1b:21:aa:bb:cc" };
    swivel_test::writeBytes (root / "etc/hostname", secrets[0] + "\n");
    swivel_test::writeBytes (root / "proc/sys/kernel/hostname", secrets[0] + "\n");
    swivel_test::writeBytes (root / "etc/passwd", secrets[1] + ":x:1000:1000::" + secrets[2] + ":/bin/sh\n");
    // These share a folder with sys_vendor and product_name, so reading that folder wholesale
    // would bring them in.
    for (const char* serial : { "product_serial", "board_serial", "chassis_serial" })
        swivel_test::writeBytes (root / "sys/class/dmi/id" / serial, secrets[3] + "\n");
    swivel_test::writeBytes (root / "sys/class/dmi/id/product_uuid", secrets[4] + "\n");
    swivel_test::writeBytes (root / "etc/machine-id", secrets[4] + "\n");
    swivel_test::writeBytes (root / "sys/class/net/eth0/address", secrets[5] + "\n");

    // All three descriptions are joined into one string, so one search per value covers them
    // together.
    const std::string described = KilnOperatingSystem::describe (root.path()) + "|" + KilnMachineModel::describe (root.path())
                                  + "|" + KilnProcessorBrand::fromCpuInfo (root.path());
    for (const auto& secret : secrets)
        EXPECT_EQ (described.find (secret), std::string::npos) << secret;
}

TEST (SystemReads, TheProcessorNamesItsOwnBrandOnX86)
{
#if defined(__x86_64__)
    const auto brand = KilnProcessorBrand::fromProcessor();
    EXPECT_FALSE (brand.empty());
    // Cleaning the brand again changes nothing, so it is already trimmed, on one line and within
    // the length limit.
    EXPECT_EQ (brand, KilnSystemText::clean (brand));
    TempFolder empty;
    // The empty tree has no proc/cpuinfo, so the brand can only come from the processor itself.
    EXPECT_EQ (KilnProcessorBrand::describe (empty.path()), brand);
#else
    GTEST_SKIP() << "no CPUID";
#endif
}
