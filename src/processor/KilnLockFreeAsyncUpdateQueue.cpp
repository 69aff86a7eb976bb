/*
 * Connects the relay's trigger to JUCE's async updater, and the updater's message-thread callback
 * back to the relay's jobs.
 */
#include "processor/KilnLockFreeAsyncUpdateQueue.h"

KilnLockFreeAsyncUpdateQueue::KilnLockFreeAsyncUpdateQueue()
    : relay ([this] { triggerAsyncUpdate(); })
{
}

KilnLockFreeAsyncUpdateQueue::~KilnLockFreeAsyncUpdateQueue()
{
    relay.stopRelaying();
    cancelPendingUpdate();
}

void KilnLockFreeAsyncUpdateQueue::handleAsyncUpdate()
{
    relay.handleUpdate (this);
}
