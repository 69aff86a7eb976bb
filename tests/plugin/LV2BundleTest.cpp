// The built LV2 bundle driven directly through its LV2 interface, as hosts
// that show lv2:Parameter values drive it (JUCE's LV2 host does not ask for
// them): they learn the values from the patch:Set messages on the plug-in's
// output and ask for them with patch:Get. And what dsp.ttl declares.

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace
{
// A small LV2 host loads the bundle's binary, instantiates the plug-in and runs it one block at a
// time. Messages queued by a test are written into the input event buffer on the next run, and the
// patch:Set messages found in the output buffer come back as pairs of URI and value. State is
// saved into a map in memory and can be restored into another instance. Types, properties and
// state keys travel as numbers from a shared URID map, so instances that exchange state must use
// the same map.
constexpr int blockSize = 256;
constexpr size_t atomBufferBytes = 64 * 1024;
// The reports are compared with this exact count, so adding or removing a reported parameter means
// changing it.
constexpr int numOwnParameters = 28;

/** A host's URID map: URIs numbered from 1 in the order they are first asked for. */
class UridMap
{
public:
    // The new number is worked out before the insertion and is dropped if the URI is already
    // known: the first URI gets 1, the second 2, and asking for the first again returns 1. Zero is
    // never given out, as LV2 reserves it for "no URID".
    LV2_URID map (const char* uri)
    {
        const auto [entry, added] = ids.try_emplace (uri, LV2_URID (uris.size() + 1));
        if (added)
            uris.emplace_back (uri);
        return entry->second;
    }

    // The inverse of map: number 1 is element 0. A number that was never given out throws instead
    // of reading past the end.
    const std::string& uriOf (LV2_URID id) const { return uris.at (id - 1); }

    // Carries this object's address as its handle, so a copied map would still send the plug-in to
    // the original. Pass the map by reference.
    LV2_URID_Map feature { this, [] (LV2_URID_Map_Handle self, const char* uri) {
                              return static_cast<UridMap*> (self)->map (uri);
                          } };

private:
    std::map<std::string, LV2_URID> ids;
    std::vector<std::string> uris;
};

/** The plug-in's state as the host keeps it: key, type and bytes per property. */
struct StoredState
{
    struct Property
    {
        uint32_t type = 0;
        std::string bytes;
    };
    // The keys are numbers of one UridMap and mean nothing under another.
    std::map<uint32_t, Property> properties;
};

/** One instance of the bundle's plug-in with two audio inputs and outputs,
    its event ports and its control ports connected, run block by block. */
class LV2Instance
{
public:
    // Each step that fails returns early and leaves the instance null, which is what isReady
    // reports. The plug-in is given the addresses of this object's members, so the object must
    // stay where it was built.
    explicit LV2Instance (UridMap& urids) : map (urids)
    {
        // RTLD_NOW makes an unresolved symbol fail here and not in the middle of a test;
        // RTLD_LOCAL keeps the bundle's symbols from serving libraries loaded later.
        library = ::dlopen (binaryOfBundle().c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr)
            return;
        const auto entry = reinterpret_cast<LV2_Descriptor_Function> (::dlsym (library, "lv2_descriptor"));
        descriptor = entry != nullptr ? entry (0) : nullptr;
        if (descriptor == nullptr)
            return;

        maxBlock = blockSize;
        // The option holds a pointer to maxBlock, not its value, so maxBlock is a member and is
        // set first. The entry with key 0 ends the list.
        options = { LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, map.map (LV2_BUF_SIZE__maxBlockLength),
                                         sizeof (int32_t), map.map (LV2_ATOM__Int), &maxBlock },
                    LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };
        features = { LV2_Feature { LV2_URID__map, &map.feature },
                     LV2_Feature { LV2_BUF_SIZE__boundedBlockLength, nullptr },
                     LV2_Feature { LV2_OPTIONS__options, options.data() } };
        // LV2 passes features as an array of pointers ended by a null pointer, hence four places
        // for three features.
        featureList = { &features[0], &features[1], &features[2], nullptr };

        // LV2 requires the bundle path to end with a separator.
        const auto bundle = std::filesystem::path (SWIVEL_LV2_BUNDLE).string() + "/";
        instance = descriptor->instantiate (descriptor, 48000.0, bundle.c_str(), featureList.data());
        if (instance == nullptr)
            return;

        // Ports 0 to 3 are the audio channels, each with its own buffer. The ports are connected
        // before activation, and the buffers stay the same for every run.
        for (int port = 0; port < 4; ++port)
            descriptor->connect_port (instance, uint32_t (port), audio[size_t (port)].data());
        descriptor->connect_port (instance, 4, input.data());
        descriptor->connect_port (instance, 5, output.data());
        descriptor->connect_port (instance, 6, &latency);
        descriptor->connect_port (instance, 7, &freewheel);
        descriptor->connect_port (instance, 8, &enabled);
        descriptor->activate (instance);
    }

    ~LV2Instance()
    {
        if (instance != nullptr)
        {
            // Deactivation comes before cleanup, and the library is closed last because the
            // descriptor and its functions live in it.
            descriptor->deactivate (instance);
            descriptor->cleanup (instance);
        }
        if (library != nullptr)
            ::dlclose (library);
    }

    bool isReady() const { return instance != nullptr; }

    /** A patch:Set of one parameter (by its URI) for the next run. */
    void setParameter (const std::string& uri, float value)
    {
        // Only queued here: the lambda keeps its own copies of the URI and the value and writes
        // the atoms when run has set up the buffer.
        messages.push_back ([this, uri, value] (LV2_Atom_Forge& forge, LV2_URID_Map&) {
            LV2_Atom_Forge_Frame frame;
            // Each event in a sequence is a time stamp followed by its body, so this has to come
            // before the object. Zero is the first frame of the block.
            lv2_atom_forge_frame_time (&forge, 0);
            lv2_atom_forge_object (&forge, &frame, 0, map.map (LV2_PATCH__Set));
            lv2_atom_forge_key (&forge, map.map (LV2_PATCH__property));
            // The property is sent as a mapped number, not as text.
            lv2_atom_forge_urid (&forge, map.map (uri.c_str()));
            lv2_atom_forge_key (&forge, map.map (LV2_PATCH__value));
            lv2_atom_forge_float (&forge, value);
            // Closes the object; without it, whatever is forged next would be counted as part of
            // it.
            lv2_atom_forge_pop (&forge, &frame);
        });
    }

    /** A patch:Get (all properties) for the next run. */
    void askForValues()
    {
        messages.push_back ([this] (LV2_Atom_Forge& forge, LV2_URID_Map&) {
            LV2_Atom_Forge_Frame frame;
            lv2_atom_forge_frame_time (&forge, 0);
            // The object has no property key, which in LV2's patch protocol asks for all
            // properties.
            lv2_atom_forge_object (&forge, &frame, 0, map.map (LV2_PATCH__Get));
            lv2_atom_forge_pop (&forge, &frame);
        });
    }

    /** Runs one block of silence with the queued messages; returns every
        patch:Set on the output as (parameter URI, value), in order. */
    std::vector<std::pair<std::string, float>> run()
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &map.feature);
        lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (input.data()), atomBufferBytes);
        LV2_Atom_Forge_Frame sequence;
        // The sequence stays open while the messages are written, so its size grows with each one.
        // With no message queued the plug-in gets a valid, empty sequence.
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        for (auto& message : messages)
            message (forge, map.feature);
        lv2_atom_forge_pop (&forge, &sequence);
        // Each message is sent once; the next run starts with an empty queue.
        messages.clear();

        auto* out = reinterpret_cast<LV2_Atom_Sequence*> (output.data());
        // Before each run the output must state its capacity, as a Chunk of 65536 - 8 = 65528
        // bytes after the atom header. The plug-in replaces this header with its sequence, so it
        // has to be set again every time.
        out->atom.type = map.map (LV2_ATOM__Chunk);
        out->atom.size = uint32_t (atomBufferBytes - sizeof (LV2_Atom));

        descriptor->run (instance, blockSize);
        return patchSetsIn (*out);
    }

    StoredState store()
    {
        StoredState state;
        stateInterface()->save (
            instance,
            [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t type,
                uint32_t) -> LV2_State_Status {
                // The bytes are copied because the plug-in's pointer need only be valid during the
                // callback. A key stored twice keeps the later value.
                static_cast<StoredState*> (handle)->properties[key] = {
                    type, std::string (static_cast<const char*> (value), size)
                };
                return LV2_STATE_SUCCESS;
            },
            &state, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, featureList.data());
        return state;
    }

    void restore (StoredState& state)
    {
        stateInterface()->restore (
            instance,
            [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                uint32_t* flags) -> const void* {
                auto& properties = static_cast<StoredState*> (handle)->properties;
                const auto found = properties.find (key);
                // A null result tells the plug-in that the property is not in the state.
                if (found == properties.end())
                    return nullptr;
                *size = found->second.bytes.size();
                *type = found->second.type;
                *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
                // Points into the caller's state, which must stay unchanged until restore returns.
                return found->second.bytes.data();
            },
            &state, 0, featureList.data());
    }

private:
    static std::string binaryOfBundle()
    {
        for (const auto& entry : std::filesystem::directory_iterator (SWIVEL_LV2_BUNDLE))
            if (entry.path().extension() == ".so")
                return entry.path().string();
        return {};
    }

    const LV2_State_Interface* stateInterface() const
    {
        // Asked for by URI, since state is an optional extension and not part of the descriptor
        // itself.
        return static_cast<const LV2_State_Interface*> (descriptor->extension_data (LV2_STATE__interface));
    }

    std::vector<std::pair<std::string, float>> patchSetsIn (const LV2_Atom_Sequence& sequence)
    {
        std::vector<std::pair<std::string, float>> sets;
        LV2_ATOM_SEQUENCE_FOREACH (&sequence, event)
        {
            // Events that are not objects, and objects other than patch:Set, are passed over, so
            // they do not count towards the sizes the tests check.
            if (event->body.type != map.map (LV2_ATOM__Object))
                continue;
            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
            if (object->body.otype != map.map (LV2_PATCH__Set))
                continue;
            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            // Sets each pointer whose key is found and leaves the others null. The final 0 ends
            // the list of keys.
            lv2_atom_object_get (object, map.map (LV2_PATCH__property), &property, map.map (LV2_PATCH__value), &value, 0);
            // The types are checked before the casts below, so a patch:Set whose value is not a
            // float is left out.
            if (property != nullptr && property->type == map.map (LV2_ATOM__URID) && value != nullptr
                && value->type == map.map (LV2_ATOM__Float))
                sets.emplace_back (map.uriOf (reinterpret_cast<const LV2_Atom_URID*> (property)->body),
                                   reinterpret_cast<const LV2_Atom_Float*> (value)->body);
        }
        return sets;
    }

    UridMap& map;
    void* library = nullptr;
    const LV2_Descriptor* descriptor = nullptr;
    LV2_Handle instance = nullptr;
    int32_t maxBlock = 0;
    std::array<LV2_Options_Option, 2> options {};
    std::array<LV2_Feature, 3> features {};
    std::array<const LV2_Feature*, 4> featureList {};
    std::array<std::array<float, blockSize>, 4> audio {};
    // Made of 64-bit words because LV2 atoms need 8-byte alignment; 65536 / 8 = 8192 words.
    std::vector<uint64_t> input = std::vector<uint64_t> (atomBufferBytes / 8);
    std::vector<uint64_t> output = std::vector<uint64_t> (atomBufferBytes / 8);
    float latency = 0.0f, freewheel = 0.0f, enabled = 1.0f;
    std::vector<std::function<void (LV2_Atom_Forge&, LV2_URID_Map&)>> messages;
};

// A parameter's URI is the plug-in's URI, a colon and the parameter's name.
const std::string masterPan = std::string (SWIVEL_LV2_URI) + ":MasterPan";
const std::string masterOnOff = std::string (SWIVEL_LV2_URI) + ":MasterOnOff";

std::map<std::string, float> valuesIn (const std::vector<std::pair<std::string, float>>& sets)
{
    // A URI that occurs twice ends up as one entry with its first value, so 28 messages with one
    // repeat give 27 entries. That is why the first report is checked both as a list and as a map.
    return { sets.begin(), sets.end() };
}
} // namespace

// A host shows the plug-in's values only if the plug-in tells them: after it
// is instantiated, when the host asks, and after a state is restored.
TEST (LV2Bundle, ReportsEveryValueAfterInstantiationWhenAskedAndAfterARestore)
{
    // Shared by both instances below, so that the keys stored by the first are understood by the
    // second.
    UridMap urids;
    LV2Instance plugin (urids);
    ASSERT_TRUE (plugin.isReady()) << SWIVEL_LV2_BUNDLE;

    auto sets = plugin.run();
    EXPECT_EQ (sets.size(), size_t (numOwnParameters)) << "every parameter, once, after instantiation";
    auto values = valuesIn (sets);
    EXPECT_EQ (values.size(), size_t (numOwnParameters));
    EXPECT_EQ (values[masterOnOff], 1.0f) << "on";
    EXPECT_EQ (values[masterPan], 0.5f) << "centre";
    // The first run used up the report that follows instantiation, so later messages must have a
    // cause of their own.
    EXPECT_TRUE (plugin.run().empty()) << "nothing new, nothing sent";

    plugin.setParameter (masterPan, 0.75f); // from the host: not echoed
    EXPECT_TRUE (plugin.run().empty());

    plugin.askForValues();
    // Also proves that the silent patch:Set was taken in: the value now reads 0.75 and not the
    // initial 0.5.
    values = valuesIn (plugin.run());
    EXPECT_EQ (values.size(), size_t (numOwnParameters)) << "every parameter when asked";
    EXPECT_EQ (values[masterPan], 0.75f);

    auto state = plugin.store();
    LV2Instance restored (urids);
    ASSERT_TRUE (restored.isReady());
    // Takes the new instance's first report out of the way, so that the values checked below can
    // come only from the restore.
    restored.run();
    restored.restore (state);
    values = valuesIn (restored.run());
    EXPECT_EQ (values.size(), size_t (numOwnParameters)) << "every parameter after a restore";
    EXPECT_EQ (values[masterPan], 0.75f);
    EXPECT_EQ (values[masterOnOff], 1.0f);
}

// The bundle files the plug-in under the LV2 class of its kind.
TEST (LV2Bundle, DeclaresASpatialPlugin)
{
    std::ifstream ttl (std::filesystem::path (SWIVEL_LV2_BUNDLE) / "dsp.ttl");
    const std::string text ((std::istreambuf_iterator<char> (ttl)), std::istreambuf_iterator<char>());
    // Matches the exact text, spacing included. A file that cannot be opened gives an empty string
    // and fails here too.
    EXPECT_NE (text.find ("a lv2:SpatialPlugin , lv2:Plugin ;"), std::string::npos);
}
