#pragma once

#include "dsp/meter/MeterData.h"

/** The reading side of one meter stream's queue, as the meter transport's
    delivery sees it: oldest block first.

    Thread: the consumer (the editor's render thread) only. The producer side
    belongs to the concrete queue (AtomicFIFODataStore). */
class DataStore
{
public:
    virtual ~DataStore() = default;

    /** True when no block is waiting. */
    virtual bool isEmpty() const = 0;

    /** The oldest waiting block (meaningful only when not isEmpty()). */
    virtual const MeterData& front() const = 0;

    /** Drops the oldest waiting block; does nothing when the queue is empty. */
    virtual void pop() = 0;

    /** Number of blocks waiting. */
    virtual unsigned int available() const = 0;
};
