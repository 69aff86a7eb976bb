/*
 * Turns a filter type and its parameters into second-order sections whose coefficients are not yet
 * divided by a0. designBiquadSections() picks a formula by type, and a SectionWriter stores the
 * results in the caller's vector from index 0. The Linkwitz-Riley design reads back what the
 * Butterworth design has just stored, and optional inversion comes last, on the finished first
 * section.
 */
#include "dsp/blocks/BiquadDesign.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double pi = std::numbers::pi;
constexpr double decibelFactor = 0.11512925464970228; // ln(10) / 20

// Writes sections while there is room; counts what was written.
class SectionWriter
{
public:
    SectionWriter (std::vector<BiquadSection>& s, unsigned start = 0) : sections (s), next (start) {}

    void add (const BiquadSection& section)
    {
        // A section that does not fit is dropped silently and next stays put.
        if (next < sections.size())
            sections[next++] = section;
    }

    unsigned written() const { return next; }

private:
    std::vector<BiquadSection>& sections;
    unsigned next;
};

struct Angle
{
    double c, s;
    explicit Angle (double w) : c (std::cos (w)), s (std::sin (w)) {}
};

void butterworth (SectionWriter& out, bool highPass, double fs, double fc, double gainDb, int order)
{
    if (order <= 0)
        return;

    // The high-pass is a low-pass at the mirrored frequency with the signs of b1 and a1 flipped,
    // which turns z into -z. For fs 48000 and fc 12000 both give K = tan(pi / 4) = 1.
    const double fPrime = highPass ? fs / 2.0 - fc : fc;
    const double K = std::tan (pi * fPrime / fs);
    const double K2 = K * K;

    double damping = -2.0;
    if (gainDb != 0.0)
    {
        const int evenOrder = order - order % 2;
        // Each of the evenOrder / 2 sections gains a factor o at fc, together 2^(gainDb / 6),
        // about gainDb decibels. Order 1 makes evenOrder 0, but then the loop below does not run
        // and damping goes unused.
        const double o = std::pow (std::pow (2.0, gainDb / 3.0), 1.0 / evenOrder);
        damping = -2.0 / o;
    }

    for (int i = 1; i <= order / 2; ++i)
    {
        // The angle lies between pi / 2 and pi, so c is negative and the damping term adds to a0.
        const double c = std::cos (((2 * i + order - 1) * pi) / (2.0 * order));
        const double b1 = highPass ? -2.0 * K2 : 2.0 * K2;
        const double a1 = highPass ? 2.0 - 2.0 * K2 : 2.0 * K2 - 2.0;
        out.add ({ K2, b1, K2, 1.0 + K2 + K * damping * c, a1, 1.0 + K2 - K * damping * c });
    }

    if (order % 2 == 1)
    {
        // An odd order leaves one real pole. J scales the pass band to 1; K = 1 gives beta 0 and J
        // 0.5.
        const double beta = (1.0 - K) / (1.0 + K);
        const double J = (1.0 - beta) / 2.0;
        out.add (highPass ? BiquadSection { J, -J, 0, 1, beta, 0 } : BiquadSection { J, J, 0, 1, -beta, 0 });
    }
}

BiquadSection lowPassSection (double w0, double q)
{
    const Angle a (w0);
    const double alpha = a.s / (2.0 * q);
    return { (1 - a.c) / 2, 1 - a.c, (1 - a.c) / 2, 1 + alpha, -2 * a.c, 1 - alpha };
}

BiquadSection highPassSection (double w0, double q)
{
    const Angle a (w0);
    const double alpha = a.s / (2.0 * q);
    return { (1 + a.c) / 2, -(1 + a.c), (1 + a.c) / 2, 1 + alpha, -2 * a.c, 1 - alpha };
}

void linkwitzRiley (SectionWriter& out, std::vector<BiquadSection>& sections, bool highPass, double fs, double fc,
                    double f, double gainDb, double order)
{
    if (order == 2.0)
    {
        const double w0 = 2.0 * pi * f / fs;
        out.add (highPass ? highPassSection (w0, 0.5) : lowPassSection (w0, 0.5));
        return;
    }

    butterworth (out, highPass, fs, fc, gainDb, int (order * 0.5));
    // k is fixed first because written() grows with each add(). Indexing from 0 relies on the
    // writer having started there on this same vector. Order 8 stores two sections and repeats
    // them, four in all.
    const unsigned k = out.written();
    for (unsigned i = 0; i < k; ++i)
        out.add (sections[i]);
}

double shelfAlpha (double A, double s, double q)
{
    // The bound keeps the square root's argument from going negative: for A = 2 it is 5, and 2.5 *
    // (0.2 - 1) + 2 = 0.
    const double S = std::min (q, (A * A + 1.0) / ((A - 1.0) * (A - 1.0)));
    return (s / 2.0) * std::sqrt ((A + 1.0 / A) * (1.0 / S - 1.0) + 2.0);
}

BiquadSection lowShelfSection (double w0c, double gainDb, double q)
{
    // Zero gain gives the default pass-through section and avoids the zero divisor that A = 1
    // would cause in shelfAlpha().
    if (gainDb == 0.0)
        return {};
    const double A = std::pow (10.0, gainDb / 40.0);
    const Angle w (w0c);
    const double a = shelfAlpha (A, w.s, q);
    const double r = 2.0 * std::sqrt (A) * a;
    return { A * ((A + 1) - (A - 1) * w.c + r), 2 * A * ((A - 1) - (A + 1) * w.c), A * ((A + 1) - (A - 1) * w.c - r),
             (A + 1) + (A - 1) * w.c + r, -2 * ((A - 1) + (A + 1) * w.c), (A + 1) + (A - 1) * w.c - r };
}

BiquadSection highShelfSection (double w0c, double gainDb, double q)
{
    if (gainDb == 0.0)
        return {};
    const double A = std::pow (10.0, gainDb / 40.0);
    const Angle w (w0c);
    const double a = shelfAlpha (A, w.s, q);
    const double r = 2.0 * std::sqrt (A) * a;
    return { A * ((A + 1) + (A - 1) * w.c + r), -2 * A * ((A - 1) + (A + 1) * w.c), A * ((A + 1) + (A - 1) * w.c - r),
             (A + 1) - (A - 1) * w.c + r, 2 * ((A - 1) - (A + 1) * w.c), (A + 1) - (A - 1) * w.c - r };
}

BiquadSection peakingSection (double w0c, double gainDb, double q)
{
    const double A = std::pow (10.0, gainDb / 40.0);
    const Angle w (w0c);
    const double a = w.s / (2.0 * q);
    // At the centre frequency only the a terms remain, so the gain there is A * A.
    return { 1 + a * A, -2 * w.c, 1 - a * A, 1 + a / A, -2 * w.c, 1 - a / A };
}
}

unsigned designBiquadSections (std::vector<BiquadSection>& sections, unsigned type, bool invert, double fs,
                               double f, double gainDb, double q, double order)
{
    // Close to half the sample rate K would run to infinity for the low-pass and to 0 for the
    // high-pass. Types built from w0, raw or f itself are not clamped.
    const double fc = std::min (f, 0.99 * 0.5 * fs);
    const double w0c = 2.0 * pi * fc / fs;
    const double w0 = 2.0 * pi * f / fs;
    const double G = std::exp (gainDb * decibelFactor);
    const Angle raw (w0);
    const double alpha = raw.s / (2.0 * q);

    SectionWriter out (sections);
    switch (type)
    {
        case butterworthLowPass: butterworth (out, false, fs, fc, gainDb, int (order)); break;
        case butterworthHighPass: butterworth (out, true, fs, fc, gainDb, int (order)); break;
        case linkwitzRileyLowPass: linkwitzRiley (out, sections, false, fs, fc, f, gainDb, order); break;
        case linkwitzRileyHighPass: linkwitzRiley (out, sections, true, fs, fc, f, gainDb, order); break;
        case lowShelf: out.add (lowShelfSection (w0c, gainDb, q)); break;
        case highShelf: out.add (highShelfSection (w0c, gainDb, q)); break;
        case peaking: out.add (peakingSection (w0c, gainDb, q)); break;
        case bandPass: out.add ({ G * alpha, 0, -G * alpha, 1 + alpha, -2 * raw.c, 1 - alpha }); break;
        case firstOrderAllPass:
        {
            const double k = fs / (2.0 * pi * f);
            // The numerator is the denominator reversed and negated, so the magnitude is 1
            // throughout while the gain goes from -1 at DC to +1 at half the sample rate.
            out.add ({ 2 * k - 1, -2 * k - 1, 0, 2 * k + 1, 1 - 2 * k, 0 });
            break;
        }
        case gain: out.add ({ G, 0, 0, 1, 0, 0 }); break;
        case lowPass: out.add (lowPassSection (w0, q)); break;
        case highPass: out.add (highPassSection (w0, q)); break;
        case notch: out.add ({ 1, -2 * raw.c, 1, 1 + alpha, -2 * raw.c, 1 - alpha }); break;
        default: return 0;
    }

    // Negating one section flips the sign of the whole cascade. An unknown type has already
    // returned and leaves the vector untouched.
    if (invert && ! sections.empty())
    {
        sections[0].b0 = -sections[0].b0;
        sections[0].b1 = -sections[0].b1;
        sections[0].b2 = -sections[0].b2;
    }
    return out.written();
}
