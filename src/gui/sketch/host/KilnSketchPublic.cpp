#include "gui/sketch/host/KilnSketchPublic.h"

#include <utility>

namespace
{
template <std::size_t... slots>
std::array<KilnAtomicFloatPair, sizeof...(slots)> zeroPairs (std::index_sequence<slots...>)
{
    return { { (static_cast<void> (slots), KilnAtomicFloatPair (0.0f, 0.0f))... } };
}
} // namespace

KilnSketchPublic::KilnSketchPublic (juce::KilnAudioProcessor& owner, bool gpu)
    : processor (owner), gpuRequested (gpu), values (zeroPairs (std::make_index_sequence<numValues>()))
{
    setBounds (0, 0, width, height);
    setWantsKeyboardFocus (true);
    hiddenLayers.write (stagedHiddenLayers);
}

KilnSketchPublic::~KilnSketchPublic()
{
    for (const auto& control : sketchControls)
        control->removeKeyListener (&keyForwarder);
}

bool KilnSketchPublic::SketchControlKeyForwarder::keyPressed (const juce::KeyPress&, juce::Component*)
{
    return false;
}

bool KilnSketchPublic::SketchControlKeyForwarder::keyStateChanged (bool, juce::Component*)
{
    return false;
}

bool KilnSketchPublic::setValue (unsigned index, float uiValue, float value) noexcept
{
    if (index >= values.size())
        return false;
    const auto previous = values[index].exchange (uiValue, value);
    if (! KilnAtomicFloatPair::sameBits (previous.first, uiValue) || ! KilnAtomicFloatPair::sameBits (previous.second, value))
        valuesChanged.store (true);
    return true;
}

KilnAtomicFloatPair::Pair KilnSketchPublic::getValue (unsigned index) const noexcept
{
    return index < values.size() ? values[index].load() : KilnAtomicFloatPair::Pair {};
}

void KilnSketchPublic::setControlHidden (int layer, unsigned index, bool hidden)
{
    auto& hiders = stagedHiddenLayers[layer];
    const bool changed = hidden ? hiders.insert (index).second : hiders.erase (index) > 0;
    if (hiders.empty())
        stagedHiddenLayers.erase (layer);
    if (changed)
        hiddenLayers.write (stagedHiddenLayers);
}

void KilnSketchPublic::setAudioParams (std::weak_ptr<MeterMessaging> transport, const ForgeSketchAudioParams& params)
{
    const std::lock_guard lock (mutex);
    meterTransport = std::move (transport);
    audioParams = params;
    audioParamsCalls.fetch_add (1);
}

void KilnSketchPublic::applyKeyboardFocusMode (int mode)
{
    setMouseClickGrabsKeyboardFocus (mode != 1);
}
