#pragma once

#include <stdexcept>
#include <utility>

/** An optional value whose reading is checked: {value, valid}.

    Reading it while it holds no value throws std::runtime_error
    "LYRChecked: value not valid". This is the one definition for the whole
    program: the product data uses it, and so do the processor, the presets and
    the GUI.

    @code
    LYRChecked<int32_t> parameter;        // not valid
    parameter.set (3);
    auto index = parameter.get();         // 3
    @endcode
*/
template <typename T>
class LYRChecked
{
public:
    /** An empty value (not valid). */
    constexpr LYRChecked() = default;

    /** A valid value. */
    constexpr LYRChecked (T newValue) : value (std::move (newValue)), valid (true) {}

    /** A copy of the value; throws std::runtime_error when not valid. */
    T get() const
    {
        if (! valid)
            throw std::runtime_error ("LYRChecked: value not valid");
        return value;
    }

    constexpr bool isValid() const noexcept { return valid; }

    /** Stores a value and marks it valid. */
    void set (T newValue)
    {
        value = std::move (newValue);
        valid = true;
    }

    /** Marks the value not valid (the stored value is kept but cannot be read). */
    void invalidate() noexcept { valid = false; }

    /** Equal when both are empty, or both valid with equal values. */
    friend bool operator== (const LYRChecked& a, const LYRChecked& b)
    {
        return a.valid == b.valid && (! a.valid || a.value == b.value);
    }

private:
    T value {};
    bool valid = false;
};
