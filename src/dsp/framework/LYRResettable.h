#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class LYRResettable;

/** The reset registry: the resettable building blocks of one DSP (or of one
    block's sub-blocks), in the order they registered, so that one call resets
    them all.

    Always held by shared pointer: blocks keep only a weak reference to it, so a
    block that outlives its registry simply skips unregistering.

    Thread: built, filled and reset outside the audio callback. */
class LYRResetter
{
public:
    LYRResetter() = default;
    LYRResetter (const LYRResetter&) = delete;
    LYRResetter& operator= (const LYRResetter&) = delete;

    /** Calls LYRResettable::reset on every entry, in registration order. */
    void resetAll();

    /** Number of registered blocks. */
    std::size_t size() const { return entries.size(); }

    /** The i-th registered block (unchecked). */
    LYRResettable* operator[] (std::size_t i) const { return entries[i]; }

private:
    friend class LYRResettable;

    void add (LYRResettable* block) { entries.push_back (block); }
    void remove (const LYRResettable* block);
    void replace (const LYRResettable* oldBlock, LYRResettable* newBlock);

    std::vector<LYRResettable*> entries;
};

/** Root of every building block that can be reset with its DSP.

    A block built with a registry appends itself to it and removes itself when
    destroyed. A block that owns sub-blocks builds them with its own
    childResetter() (created on first need), so that resetting the block resets
    them too; subclasses reset their own state first and then call
    LYRResettable::reset, which resets the sub-blocks in their order.

    Blocks have identity and are not copyable. Moving one hands its place in
    the registry (same position) to the new object, so blocks may live in
    growing containers; the moved-from object is left unregistered.

    Thread: construction, reset and destruction outside the audio callback. */
class LYRResettable
{
public:
    /** Registers with resetter when it is not empty. */
    explicit LYRResettable (const std::shared_ptr<LYRResetter>& resetter);

    LYRResettable (LYRResettable&& other) noexcept;
    LYRResettable& operator= (LYRResettable&&) = delete;
    LYRResettable (const LYRResettable&) = delete;
    LYRResettable& operator= (const LYRResettable&) = delete;

    /** Unregisters from the registry when it still lives. */
    virtual ~LYRResettable();

    /** Resets the sub-blocks registered with childResetter(), in order. */
    virtual void reset();

    /** True while registered with a living registry. */
    bool isRegistered() const { return ! owner.expired(); }

protected:
    /** The registry for this block's own sub-blocks, created on first call. */
    const std::shared_ptr<LYRResetter>& childResetter();

private:
    std::weak_ptr<LYRResetter> owner;
    std::shared_ptr<LYRResetter> children;
};
