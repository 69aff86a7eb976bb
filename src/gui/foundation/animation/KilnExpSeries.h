#pragma once

/** e^x in single precision from its power series, the exponential the
    editor's and the sketches' smoothing factors are derived from (e^-5).

    For x >= 0: 1 + x, then the terms x^k / k! for k = 2, 3, ... are added up
    to the first term that changes the sum by no more than 2^-23; the sum
    without that term is the result (1 when x itself is that small). For
    x < 0 the argument is raised by one until it is not negative, and the
    series' result is divided by 2.7182817f once per step.

    Arguments below -200 give 0 (the divisions would reach 0 long before),
    an argument so large that the sum overflows gives +infinity, and NaN gives
    NaN. Pure; any thread.
*/
float expSeries (float x) noexcept;
