#pragma once

/** A level-pan gain pair: gain0 for channel 0 (left), gain1 for channel 1. */
struct LYR0417GainPair
{
    double gain0 = 1.0;
    double gain1 = 1.0;
};

/** The pan laws of the level pan (parameter `LevelPanLaw`).

    | law | value text        | exponent k        | compensation x (nepers) |
    |-----|-------------------|-------------------|-------------------------|
    | 0   | "Stereo Balancer" | (balance law)     | none                    |
    | 1   | "-2.5 dB"         | 0.83048202372184  | 0.28782314              |
    | 2   | "-3.0 dB"         | 0.996578428466209 | 0.34538776              |
    | 3   | "-4.5 dB"         | 1.494867642699313 | 0.51808167              |
    | 4   | "-6.0 dB"         | 1.993156856932418 | 0.6907755               |

    Laws 1 to 4 give, for a position p in -1..1 and theta = (p + 1) pi/4, the
    gains (cos theta^k, sin theta^k): a centred source gets 2^(-k/2), the law's
    attenuation, on each side. The balancer attenuates only the channel away
    from the source: ((1 - max(p, 0))^2, (1 + min(p, 0))^2).

    Volume compensation undoes (stereo) or applies (dual mono) the centre
    attenuation: e^(+x) in stereo mode with compensation on, e^(-x) in dual
    mono with it off, 1 otherwise and for the balancer. Any law value other than
    0 to 4 uses the exponent of law 2 without compensation. */
class LYR0417PanLaw
{
public:
    /** The law of a `LevelPanLaw` value (compared exactly). */
    static LYR0417PanLaw forValue (float law);

    bool isBalancer() const { return balancer; }
    double getExponent() const { return exponent; }

    /** The compensation factor in single precision: e^(+x), e^(-x) or 1 (see above). */
    float compensation (bool dualMono, bool compensationOn) const;

    /** The gain pair at one position (clamped to -1..1), without compensation.
        Laws 1 to 4 give exactly (0, 1) at +1 and (1, 0) at -1. */
    LYR0417GainPair gainsAt (double position) const;

    /** Per-sample gains of positions already clipped to -1..1, without
        compensation, computed as e^(k ln cos theta) and e^(k ln sin theta)
        for laws 1 to 4 with the vector library's elementary functions (sine,
        cosine and logarithm in their cheaper forms within 3.5 ulp: within
        1e-15 of gainsAt, far below the float rounding of the samples they
        scale). Audio thread; no allocation, no lock. */
    void fillGains (const double* positions, double* gain0, double* gain1, unsigned int n) const;

private:
    bool balancer = false;
    double exponent = 0.996578428466209;
    float nepers = 0.0f; ///< 0 when the law has no compensation
};
