/*
 * Builds a model name from two DMI files under a root folder.
 */
#include "platform/system/KilnMachineModel.h"

#include "platform/system/KilnSystemText.h"

namespace KilnMachineModel
{
std::string describe (const std::filesystem::path& root)
{
    const auto vendor = KilnSystemText::readLine (root, "sys/class/dmi/id/sys_vendor");
    const auto product = KilnSystemText::readLine (root, "sys/class/dmi/id/product_name");
    // With one part empty, the plain concatenation is the other part without a stray space.
    if (vendor.empty() || product.empty())
        return vendor + product;
    return vendor + " " + product;
}
} // namespace KilnMachineModel
