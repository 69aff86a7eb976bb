#pragma once

/** Polymorphic base of the records a meter transport delivers to its
    callbacks. A callback that expects audio blocks casts to
    SharedMeterTypes::LYRAudioBufferMeter<float>, the only kind in this system.

    @see MeterMessaging, DataStore */
struct MeterData
{
    MeterData() = default;
    MeterData (const MeterData&) = default;
    MeterData& operator= (const MeterData&) = default;
    virtual ~MeterData() = default;
};
