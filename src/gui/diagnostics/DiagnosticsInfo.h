#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <string>

/** The diagnostics information: named texts ("version", "sampleRate",
    "prefsTest", ...), ordered by name byte-wise. A name that is missing
    stands for something not known. */
using DiagnosticsInfo = std::map<std::string, juce::String>;
