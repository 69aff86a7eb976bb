#pragma once

/** The build identifier the diagnostics show: the first seven hexadecimal
    digits of the checkout's revision when the build was configured, or
    "0000000" for a build made outside a checkout. Any thread. */
const char* kilnBuildIdentifier() noexcept;
