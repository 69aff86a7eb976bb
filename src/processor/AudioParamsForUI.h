#pragma once

#include "dsp/meter/MeterMessaging.h"

#include <cstdint>
#include <memory>

/** The host configuration as the editor and its sketches need it, published
    by the processor's preparation through two triple buffers (one read by the
    editor's timer, one by its render pass). */
struct AudioParamsForUI
{
    int processingBlockSize = 0; ///< block size at which the engine runs
    int hostBlockSize = 0;
    double processingSampleRate = 0.0;
    double hostSampleRate = 0.0;
    uint32_t numInputChannels = 0;
    uint32_t numOutputChannels = 0;
    int latencySamples = 0; ///< the latency reported to the host
    int inputLayout = -1;
    int outputLayout = -1;
    std::weak_ptr<MeterMessaging> meterMessaging; ///< the engine's meter transport
};
