#pragma once

#include "core/concurrency/KilnAtomicFloatPair.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>

class LYRPublicDSP;

/** The link side of a parameter: which parameters hear about its changes,
    which it follows, and the record of its last change that they read.

    A switch (role 2) makes its followers take the value of a source (role 1)
    while the switch is on, and hands them back when it goes off; a parameter
    of role 3 forwards its changes to the engine. The processor installs the
    links once, after all parameters exist (message thread); the product's
    table defines none, so no parameter of this product has a role.

    @see KilnAudioParameter
*/
class KilnMetaParameter
{
public:
    /** What a parameter is to the parameters that follow it. */
    enum class LinkRole : int32_t
    {
        none = 0,
        source = 1,
        switchParameter = 2,
        engine = 3 ///< its changes are forwarded to the engine
    };

    /** The last normalised value set on a linked parameter and the plain value it replaced. */
    struct LinkPair
    {
        float normalised = 0.0f;
        float replacedPlain = 0.0f;
    };

    using LinkMap = std::map<int32_t, KilnMetaParameter*>;

    virtual ~KilnMetaParameter() = default;

    KilnMetaParameter (const KilnMetaParameter&) = delete;
    KilnMetaParameter& operator= (const KilnMetaParameter&) = delete;

    //==============================================================================
    /** Sets a value on behalf of a link (message thread): inside a programmatic
        gesture when the parameter accepts values, telling the listeners when
        `notify` is set. */
    virtual void setValueFromLink (bool notify, float normalisedValue) = 0;

    /** Called on a link target when the parameter `sourceIndex` changed. */
    virtual void linkedParameterChanged (uint32_t sourceIndex) = 0;

    //==============================================================================
    /** The parameter index, 0 to 27. */
    uint32_t getIndex() const noexcept { return index; }

    /** True when linked values are taken as 1 - value. */
    bool isLinkInverted() const noexcept { return invertLink; }

    LinkRole getLinkRole() const noexcept { return linkRole; }
    void setLinkRole (LinkRole newRole) noexcept { linkRole = newRole; }

    /** The parameters told about this one's changes, by index. */
    const LinkMap& getLinkTargets() const noexcept { return linkTargets; }
    void addLinkTarget (KilnMetaParameter& target) { linkTargets[static_cast<int32_t> (target.index)] = &target; }

    /** The parameters whose changes this one reacts to, by index. */
    const LinkMap& getLinkSources() const noexcept { return linkSources; }
    void addLinkSource (KilnMetaParameter& source) { linkSources[static_cast<int32_t> (source.index)] = &source; }

    /** False while the parameter follows a link source: it then ignores every value set on it. */
    bool acceptsLinkedValues() const noexcept { return linkAccept.load(); }
    void setLinkAccept (bool accept) noexcept { linkAccept.store (accept); }

    /** The record of the last change, written only while the parameter has link targets. */
    LinkPair getLinkPair() const noexcept
    {
        const auto pair = linkPair.load();
        return { pair.first, pair.second };
    }

    /** The processor's current engine host (set by prepareToPlay). */
    void setDspHost (std::weak_ptr<LYRPublicDSP> host) { dspHost = std::move (host); }

protected:
    KilnMetaParameter (uint32_t parameterIndex, bool invert) : index (parameterIndex), invertLink (invert) {}

    const uint32_t index;
    const bool invertLink;
    LinkRole linkRole = LinkRole::none;
    LinkMap linkTargets;
    LinkMap linkSources;
    std::atomic<bool> linkAccept { true };
    KilnAtomicFloatPair linkPair { 0.0f, 0.0f };
    std::weak_ptr<LYRPublicDSP> dspHost;
};
