/*
 * Ties JUCE's default look and feel to the lifetime of one shared object, which a weak cache
 * builds on demand and whose last release is routed to the message thread.
 */
#include "gui/foundation/lookandfeel/KilnLookAndFeelWrapper.h"

#include "core/concurrency/LYRHomeThread.h"
#include "core/concurrency/LYRWeakCache.h"

KilnLookAndFeelWrapper::KilnLookAndFeelWrapper()
{
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

KilnLookAndFeelWrapper::~KilnLookAndFeelWrapper()
{
    // The member is destroyed after this body, so the default is given up while the object still
    // exists. Null sends JUCE back to its built-in look.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

namespace
{
LYRHomeThread messageThread()
{
    // The first callable answers false when no message manager exists. The second reports whether
    // the job could be posted.
    return { [] { return juce::MessageManager::existsAndIsCurrentThread(); },
             [] (std::function<void()> job) { return juce::MessageManager::callAsync (std::move (job)); } };
}
} // namespace

std::shared_ptr<KilnLookAndFeelWrapper> getSharedLookAndFeel()
{
    static LYRWeakCache<KilnLookAndFeelWrapper> cache;
    return cache.get ([] { return shareReleasedAtHome (std::make_unique<KilnLookAndFeelWrapper>(), messageThread()); });
}
