/*
 * Keeps a table of held keys between two JUCE callbacks: an accepted press enters it once
 * handleKeyDown takes it, and a later state change removes the keys that the query reports as up
 * and sends them to handleKeyUp. Releasing or forgetting empties the table early and raises
 * `released`, which tells a press still being handled not to record itself.
 */
#include "gui/controls/keys/KilnKeyHandler.h"

#include <utility>
#include <vector>

namespace
{
bool isKeyDownForJuce (int keyCode)
{
    return juce::KeyPress::isKeyCurrentlyDown (keyCode);
}
} // namespace

KilnKeyHandler::KilnKeyHandler() : isKeyDown (isKeyDownForJuce), inputClock (KilnInputClock::system()) {}

KilnKeyHandler::~KilnKeyHandler() = default;

bool KilnKeyHandler::keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent)
{
    if (! acceptsKeysFrom (originatingComponent))
        return false;

    const auto now = inputClock.wallMs();
    return handleKeyEvent ({ key, now, now, false, originatingComponent });
}

bool KilnKeyHandler::keyStateChanged (bool isKeyDownNow, juce::Component* originatingComponent)
{
    if (isKeyDownNow || ! acceptsKeysFrom (originatingComponent))
        return false;

    // Take the keys that went up out of the table first: a key-up handler may
    // release or forget the keys that remain.
    std::vector<HeldKey> wentUp;
    for (auto it = heldKeys.begin(); it != heldKeys.end();)
    {
        if (isKeyDown (it->first))
        {
            ++it;
            continue;
        }
        wentUp.push_back (it->second);
        it = heldKeys.erase (it);
    }

    bool handled = false;
    for (auto& key : wentUp)
    {
        key.eventTimeMs = inputClock.wallMs();
        // The call stands left of `||`, so every key gets its key-up even after an earlier one was
        // handled.
        handled = handleKeyUp (key) || handled;
    }
    return handled;
}

bool KilnKeyHandler::handleKeyDown (const HeldKey&)
{
    return false;
}

bool KilnKeyHandler::handleKeyUp (const HeldKey&)
{
    return false;
}

bool KilnKeyHandler::acceptsKeysFrom (juce::Component* originatingComponent)
{
    return dynamic_cast<KilnKeyHandler*> (originatingComponent) == this;
}

bool KilnKeyHandler::handleKeyEvent (HeldKey key)
{
    const int keyCode = key.key.getKeyCode();
    if (heldKeys.contains (keyCode))
    {
        if (ignoreKeyRepeat)
            return true;
        // A repeat brings its own press time: pressed at 1000 and repeated at 1500, a taken key is
        // later released with pressTimeMs 1500.
        key.isRepeat = true;
    }

    released = false;
    // A refused repeat returns here with its earlier record still in the table, so the key stays
    // held.
    if (! handleKeyDown (key))
        return false;
    if (released)
        return true;

    heldKeys.insert_or_assign (keyCode, key);
    return true;
}

void KilnKeyHandler::releaseAllKeys()
{
    released = true;
    // The table is emptied before any handler runs, so a handler that changes it cannot disturb
    // this loop.
    auto keys = std::exchange (heldKeys, {});
    for (auto& [keyCode, key] : keys)
    {
        key.eventTimeMs = inputClock.wallMs();
        handleKeyUp (key);
    }
}

void KilnKeyHandler::forgetAllKeys()
{
    released = true;
    heldKeys.clear();
}

void KilnKeyHandler::setKeyStateQuery (KeyStateQuery query)
{
    isKeyDown = query ? std::move (query) : KeyStateQuery (isKeyDownForJuce);
}

void KilnKeyHandler::setClock (KilnInputClock clock)
{
    inputClock = clock.wallMs && clock.steadyNow ? std::move (clock) : KilnInputClock::system();
}
