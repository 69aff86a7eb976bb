/*
 * Keeps plain pointers to blocks in registration order, so a reset runs in that order and reaches
 * nested sub-blocks through each block's own registry. The registry owns no block: a block holds
 * it weakly and takes itself out when destroyed.
 */
#include "dsp/framework/LYRResettable.h"

#include <algorithm>

void LYRResetter::resetAll()
{
    // By index: a block's reset must not register or destroy blocks, but an
    // index never dangles if one does.
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->reset();
}

// Erasing keeps the order of the remaining entries; a block that is not listed changes nothing.
void LYRResetter::remove (const LYRResettable* block)
{
    const auto it = std::find (entries.begin(), entries.end(), block);
    if (it != entries.end())
        entries.erase (it);
}

void LYRResetter::replace (const LYRResettable* oldBlock, LYRResettable* newBlock)
{
    const auto it = std::find (entries.begin(), entries.end(), oldBlock);
    if (it != entries.end())
        *it = newBlock;
}

//==============================================================================
LYRResettable::LYRResettable (const std::shared_ptr<LYRResetter>& resetter)
    : owner (resetter)
{
    if (resetter != nullptr)
        resetter->add (this);
}

LYRResettable::LYRResettable (LYRResettable&& other) noexcept
    : owner (std::move (other.owner)), children (std::move (other.children))
{
    other.owner.reset();
    // Overwriting the entry in place keeps the reset order when a container moves its blocks.
    // Sub-blocks moved later still find their entries, because the children registry itself stays
    // the same object.
    if (const auto registry = owner.lock())
        registry->replace (&other, this);
}

LYRResettable::~LYRResettable()
{
    if (const auto registry = owner.lock())
        registry->remove (this);
}

void LYRResettable::reset()
{
    if (children != nullptr)
        children->resetAll();
}

const std::shared_ptr<LYRResetter>& LYRResettable::childResetter()
{
    if (children == nullptr)
        children = std::make_shared<LYRResetter>();
    return children;
}
