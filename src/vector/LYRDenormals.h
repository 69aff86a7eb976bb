#pragma once

/** Denormal control of the calling thread's MXCSR through the active tier.

    vLYR_dazftzSentry switches denormals-are-zero and flush-to-zero on for its
    scope when they are not both on already, and at its end writes the saved
    register back only if it changed it (restoring the rounding mode, masks and
    flags of the moment it was built). Guards nest: an inner one writes nothing.
    A guard must be destroyed on the thread that built it. */

/** Sets (on) or clears (off) DAZ and then FTZ on the calling thread. */
void vLYR_setDAZFTZ (bool on);

class vLYR_dazftzSentry
{
public:
    vLYR_dazftzSentry();
    ~vLYR_dazftzSentry();

    vLYR_dazftzSentry (const vLYR_dazftzSentry&) = delete;
    vLYR_dazftzSentry& operator= (const vLYR_dazftzSentry&) = delete;

private:
    long mSavedCSR;
    long mNewCSR;
};
