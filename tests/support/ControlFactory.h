#pragma once

// Each parameter's control, of the kind its descriptor's class selector
// names, over the parameter host, as the editor builds them: class 0 the
// slider (standalone, its thumb as wide as the descriptor's control length),
// classes 1, 2, 3 and 13 the choice control, 6 the number box, 7 the toggle.
// Any other selector gives null.
//
//   swivel_test::ParameterHost processor;
//   auto law = swivel_test::makeControlFor (processor, KilnParam::LevelPanLaw);
//   auto kinds = swivel_test::controlKindName (KilnParam::LevelPanLaw);   // "choice"
//
// Link swivel_gui_controls_choice, swivel_gui_controls_number,
// swivel_gui_controls_slider and swivel_gui_controls_toggle.

#include "gui/controls/choice/KilnIndexedControl.h"
#include "gui/controls/number/KilnNumberControl.h"
#include "gui/controls/slider/KilnSlider.h"
#include "gui/controls/toggle/KilnToggle.h"
#include "support/ParameterHost.h"

#include <memory>
#include <string>

namespace swivel_test
{
/** The name of the control kind the class selector of parameter `index` names. */
inline std::string controlKindName (unsigned index, const KilnParameterTable::Records& table = KilnParameterTable::records())
{
    switch (table.at (index).controlClass)
    {
        case 0: return "slider";
        case 1:
        case 2:
        case 3:
        case 13: return "choice";
        case 6: return "number";
        case 7: return "toggle";
        default: return "unknown";
    }
}

/** The control of parameter `index` on the host's parameter, placed at its
    descriptor's bounds (editor coordinates), or null for a selector of no
    kind. */
inline std::unique_ptr<KilnControl> makeControlFor (ParameterHost& processor, unsigned index,
                                                    const KilnParameterTable::Records& table = KilnParameterTable::records())
{
    std::unique_ptr<KilnControl> control;
    const auto kind = controlKindName (index, table);
    if (kind == "slider")
        control = std::make_unique<KilnSlider> (&processor.at (index), index, KilnSliderGeometry::standalone,
                                                static_cast<float> (table.at (index).controlLength), table);
    else if (kind == "choice")
        control = std::make_unique<KilnIndexedControl> (&processor.at (index), index, table);
    else if (kind == "number")
        control = std::make_unique<KilnNumberControl> (&processor.at (index), index, table);
    else if (kind == "toggle")
        control = std::make_unique<KilnToggle> (&processor.at (index), index, table);
    if (control != nullptr)
    {
        const auto bounds = control->info.bounds.truncated();
        control->setBounds (bounds.x, bounds.y, bounds.width, bounds.height);
    }
    return control;
}
} // namespace swivel_test
