/*
 * Holds the plug-in's state as one XML element behind a mutex, with the parsed MIDI map cached
 * beside its text. Loading takes two steps: adopt() swaps the new element in without telling
 * anyone, and announceAdoption() then leads to stateChanged(), directly on the message thread or
 * through an asynchronous update from another thread. Readers receive copies, so nothing they hold
 * points into an element that a later load replaces.
 */
#include "processor/state/KilnPluginState.h"

#include "processor/parameters/KilnUTF8.h"
#include "product/KilnPluginInfo.h"

namespace juce
{
namespace
{
bool isMessageThreadOrNone()
{
    // Asking without creating avoids making a message manager as a side effect. Where none exists
    // there is no thread to defer to, so the caller announces directly.
    auto* messageManager = MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}
} // namespace

//==============================================================================
/** Carries an announcement from a host thread to the message thread. */
class KilnPluginState::AdoptionNotifier final : public AsyncUpdater
{
public:
    explicit AdoptionNotifier (KilnPluginState& stateToAnnounce) : owner (stateToAnnounce) {}

    ~AdoptionNotifier() override { stop(); }

    void stop()
    {
        // Taking the mutex waits for a callback running on another thread, and one that starts
        // later finds `stopped` set. Once this returns, the notifier no longer calls `owner`.
        const std::lock_guard<std::mutex> lock (callbackMutex);
        stopped = true;
        cancelPendingUpdate();
    }

    void handleAsyncUpdate() override
    {
        // The mutex stays held during stateChanged(), so code reached from there must not call
        // stopAnnouncing(): the mutex is not recursive.
        const std::lock_guard<std::mutex> lock (callbackMutex);
        if (! stopped)
            owner.stateChanged();
    }

private:
    KilnPluginState& owner;
    std::mutex callbackMutex;
    bool stopped = false;
};

//==============================================================================
KilnPluginState::KilnPluginState()
    : element (createNewElement()),
      adoptionNotifier (std::make_unique<AdoptionNotifier> (*this))
{
}

KilnPluginState::~KilnPluginState()
{
    // Runs before the members are destroyed, so a pending update cannot call into a half-destroyed
    // state.
    stopAnnouncing();
}

std::unique_ptr<XmlElement> KilnPluginState::createNewElement()
{
    auto fresh = std::make_unique<XmlElement> (elementName);
    fresh->setAttribute (lastPresetAttribute, String());
    fresh->setAttribute (versionAttribute, juceStringFromUTF8 (KilnPluginInfo::get().versionString));
    fresh->setAttribute (lockStatesAttribute, juceStringFromUTF8 (KilnPluginStateFormat::lockStatesToText ({})));
    return fresh;
}

//==============================================================================
void KilnPluginState::setLastPresetRecorded (const String& uuid)
{
    setAttribute (lastPresetAttribute, uuid);
}

String KilnPluginState::getLastPresetRecorded() const
{
    return getAttribute (lastPresetAttribute);
}

void KilnPluginState::setParameterLockStates (KilnPluginStateFormat::LockStates locks)
{
    setAttribute (lockStatesAttribute, juceStringFromUTF8 (KilnPluginStateFormat::lockStatesToText (locks)));
}

KilnPluginStateFormat::LockStates KilnPluginState::readParameterLockStates() const
{
    return KilnPluginStateFormat::lockStatesFromText (getAttribute (lockStatesAttribute).toStdString());
}

void KilnPluginState::setAdvancedPaneOpen (bool open)
{
    // One lock covers both attributes, so a copy taken on another thread cannot catch only one of
    // them updated.
    const std::lock_guard<std::mutex> lock (mutex);
    element->setAttribute (advancedPaneOpenAttribute, open ? "1" : "0");
    element->setAttribute (advancedPaneIsOpenAttribute, open ? "1" : "0");
}

KilnMidiMap KilnPluginState::getMidiMap()
{
    const std::lock_guard<std::mutex> lock (mutex);
    // The text is parsed only when the cache is invalid, as after adopt(). Even this read needs
    // the lock, because it may fill the cache.
    if (! midiMapCache.isValid())
    {
        const auto text = element->getStringAttribute (midiMapAttribute).toStdString();
        midiMapCache.set (KilnPluginStateFormat::midiMapFromText (text));
    }
    return midiMapCache.get();
}

void KilnPluginState::setMidiMap (const KilnMidiMap& map)
{
    // Text and cache both come from the filtered map, so they agree. The conversion is done before
    // locking to keep the lock short.
    auto valid = KilnMidiMapping::validBindingsOf (map);
    const auto text = juceStringFromUTF8 (KilnPluginStateFormat::midiMapToText (valid));

    const std::lock_guard<std::mutex> lock (mutex);
    element->setAttribute (midiMapAttribute, text);
    midiMapCache.set (std::move (valid));
}

String KilnPluginState::getAttribute (const Identifier& name) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return element->getStringAttribute (name);
}

bool KilnPluginState::hasAttribute (const Identifier& name) const
{
    const std::lock_guard<std::mutex> lock (mutex);
    return element->hasAttribute (name.toString());
}

void KilnPluginState::setAttribute (const Identifier& name, const String& value)
{
    const std::lock_guard<std::mutex> lock (mutex);
    element->setAttribute (name, value);
}

//==============================================================================
std::unique_ptr<XmlElement> KilnPluginState::createCopyOfElement() const
{
    const std::lock_guard<std::mutex> lock (mutex);
    // A deep copy, which the caller can write out or change without holding the lock.
    return std::make_unique<XmlElement> (*element);
}

void KilnPluginState::adopt (std::unique_ptr<XmlElement> loadedElement)
{
    // A null element leaves the current state and its cached map in place.
    if (loadedElement == nullptr)
        return;

    if (loadedElement->getStringAttribute (versionAttribute).isEmpty())
        loadedElement->setAttribute (versionAttribute, versionOfUnversionedStates);

    const std::lock_guard<std::mutex> lock (mutex);
    // Invalidated under the same lock as the swap; otherwise getMidiMap() could return the old map
    // for the new element.
    midiMapCache.invalidate();
    element.swap (loadedElement);
    // the previous element dies here, after the lock is released
}

void KilnPluginState::announceAdoption()
{
    if (isMessageThreadOrNone())
        stateChanged();
    else
        adoptionNotifier->triggerAsyncUpdate();
}

void KilnPluginState::stopAnnouncing()
{
    adoptionNotifier->stop();
}
} // namespace juce
