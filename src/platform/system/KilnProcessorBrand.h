#pragma once

#include <filesystem>
#include <string>

/** The processor's brand text as the diagnostics name it: the brand string
    the processor itself reports (CPUID leaves 0x80000002 to 0x80000004),
    else the first "model name" of proc/cpuinfo under a root folder (the text
    the toolkit reports as the CPU model), else empty.

    Any thread; fromCpuInfo reads one file (KilnSystemText's bounds and
    cleaning).
*/
namespace KilnProcessorBrand
{
/** The processor's own brand string, cleaned; empty where there is none. */
std::string fromProcessor();

/** The first "model name" value of proc/cpuinfo under root, cleaned, or empty. */
std::string fromCpuInfo (const std::filesystem::path& root);

/** fromProcessor(), else fromCpuInfo (root). */
std::string describe (const std::filesystem::path& root);
} // namespace KilnProcessorBrand
