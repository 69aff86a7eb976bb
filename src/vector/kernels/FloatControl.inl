// Access to the calling thread's MXCSR. Included inside a tier namespace; no
// include guard. Identical in every tier.

inline constexpr long dazFtzMask = 0x8040; // DAZ (bit 6) | FTZ (bit 15)

inline long readCSR()
{
    return long (_mm_getcsr());
}

inline void writeCSR (long csr)
{
    _mm_setcsr (static_cast<unsigned int> (csr & 0xFFFFFFFFL));
}

/** Two separate read-modify-write steps: DAZ first, FTZ second. */
inline void switchDAZFTZ (bool on)
{
    constexpr long bitMasks[] = { 0x0040L, 0x8000L };
    for (const long bitMask : bitMasks)
    {
        const long csr = readCSR();
        writeCSR (on ? (csr | bitMask) : (csr & ~bitMask));
    }
}
