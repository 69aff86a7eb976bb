#pragma once

#include <filesystem>
#include <string>

/** The machine's model as the diagnostics name it: the DMI system vendor
    and product name (sys/class/dmi/id/sys_vendor and product_name under a
    root folder), joined by a space; a missing one is left out, so a machine
    without DMI (many containers and virtual machines) gives an empty text.
    The serial numbers and UUID beside them are never read.

    Any thread; reads files only (KilnSystemText's bounds and cleaning).
*/
namespace KilnMachineModel
{
/** Vendor + " " + product name, missing parts left out. */
std::string describe (const std::filesystem::path& root);
} // namespace KilnMachineModel
