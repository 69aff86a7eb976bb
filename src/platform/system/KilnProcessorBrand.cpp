/*
 * Finds a displayable processor name, asking the CPUID instruction first on x86 and falling back
 * to the cpuinfo text when that yields nothing. Both routes pass through KilnSystemText::clean, so
 * padding is gone before describe tests for empty.
 */
#include "platform/system/KilnProcessorBrand.h"

#include "platform/system/KilnSystemText.h"

#include <array>
#include <cstring>
#include <sstream>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace KilnProcessorBrand
{
std::string fromProcessor()
{
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // Leaf 0x80000000 returns the highest extended leaf in eax; below 0x80000004 the brand string
    // is incomplete or absent.
    if (__get_cpuid (0x80000000u, &eax, &ebx, &ecx, &edx) == 0 || eax < 0x80000004u)
        return {};
    // Three leaves of 16 bytes make 48; the extra zero byte ends the string even when the
    // processor fills them all.
    std::array<char, 49> brand {};
    for (unsigned int leaf = 0; leaf < 3; ++leaf)
    {
        __get_cpuid (0x80000002u + leaf, &eax, &ebx, &ecx, &edx);
        const unsigned int registers[] = { eax, ebx, ecx, edx };
        // The text lies in the registers in the order eax, ebx, ecx, edx.
        std::memcpy (brand.data() + leaf * 16, registers, 16);
    }
    return KilnSystemText::clean (std::string (brand.data()));
#else
    return {};
#endif
}

std::string fromCpuInfo (const std::filesystem::path& root)
{
    // About 1.5 KiB per logical processor: room for a few thousand of them.
    constexpr long cpuInfoBound = 4L << 20;
    std::istringstream lines (KilnSystemText::readFile (root, "proc/cpuinfo", cpuInfoBound));
    std::string line;
    while (std::getline (lines, line))
    {
        const auto colon = line.find (':');
        if (colon == std::string::npos)
            continue;
        // The key is padded with a tab before the colon, which clean trims away. Splitting at the
        // first colon keeps later ones in the value.
        if (KilnSystemText::clean (line.substr (0, colon)) == "model name")
            return KilnSystemText::clean (line.substr (colon + 1));
    }
    return {};
}

std::string describe (const std::filesystem::path& root)
{
    auto brand = fromProcessor();
    return brand.empty() ? fromCpuInfo (root) : brand;
}
} // namespace KilnProcessorBrand
