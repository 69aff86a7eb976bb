#pragma once

#include "gui/foundation/components/KilnComponent.h"

#include <memory>
#include <vector>

/** A container of framework components: a drawing layer of the editor, a
    form, a toolbar.

    It lets clicks through to its children and takes none on itself, keeps its
    drawn children in `childComponents` (besides JUCE's child list; whoever
    fills the list also adds them as JUCE children) and asks all of them
    whether they must be redrawn.

    Threads: message thread.
*/
class KilnMetaComponent : public KilnComponent
{
public:
    KilnMetaComponent();

    /** The children the container polls and marks. */
    std::vector<std::shared_ptr<KilnComponent>> childComponents;

    /** While the container is not showing and `force` is false: false,
        without asking the children. Otherwise every drawn child is asked
        (with force false; none is skipped after one says yes) and the answers
        are combined. */
    bool needsRedraw (bool force) override;

    /** Marks every drawn child dirty (descending into children that are
        containers) and then this container. */
    void markSubtreeDirty();

    /** Lets each JUCE child lay itself out again, in child order, without
        changing any bounds. */
    void resized() override;
};
