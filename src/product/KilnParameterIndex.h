#pragma once

/** The product's parameters by index: the position of each record in the
    parameter table, and the host's identifier of the parameter ("0" .. "27").
    The indices are stored in saved states, presets and MIDI maps, so they
    never change. Every part of the program names a parameter through these
    enumerators rather than by its number. */
namespace KilnParam
{
enum Index : unsigned int
{
    MasterOnOff = 0,
    MasterPan = 1,
    LevelPanOnOff = 2,
    LevelPanAmt = 3,
    LevelPanFlip = 4,
    LevelPanMode = 5,
    DelayPanOnOff = 6,
    DelayPanAmt = 7,
    DelayPanFlip = 8,
    DelayPanMult = 9,
    SpectralPanOnOff = 10,
    SpectralPanAmt = 11,
    SpectralPanFlip = 12,
    PhasePanOnOff = 13,
    PhasePanAmt = 14,
    PhasePanFlip = 15,
    PhasePanMult = 16,
    LeftTrim = 17,
    RightTrim = 18,
    LeftPolarity = 19,
    RightPolarity = 20,
    FlipLR = 21,
    LevelPanLaw = 22,
    LevelPanVolComp = 23,
    PanGlideTime = 24,
    StereoWidth = 25,
    PreprocessInputGain = 26,
    PostprocessOutputGain = 27
};

/** Number of parameters. */
inline constexpr unsigned int count = 28;
} // namespace KilnParam
