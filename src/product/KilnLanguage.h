#pragma once

#include <cstdint>

/** The interface languages of the language preference. The ids are stored in
    preferences and listed by the plug-in information, so they never change.
    The preference code adds its names and codes to this namespace. */
namespace KilnLanguage
{
enum class Language : int32_t
{
    English = 0,
    Korean = 1,
    Japanese = 2,
    Portuguese = 3,
    French = 4,
    Italian = 5,
    Spanish = 6,
    Arabic = 7,
    ChineseSimplified = 8,
    ChineseTraditional = 9,
    Asemic = 10,
    Hebrew = 11,
    None = 12 ///< no choice made: the system's language is used
};

inline constexpr int32_t numLanguageIds = 13;
} // namespace KilnLanguage
