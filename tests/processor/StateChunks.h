#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Chunks that a host may hand back to the plug-in, each with the parameter values it must
// leave behind. The state test restores them; the fuzzer starts from them.
namespace StateChunks
{
// The parameter IDs in the order in which a fresh processor saves them.
inline const std::array<const char*, 7> ids { "drive",  "leftType",       "mix",      "morph",
                                              "output", "oversampleMode", "rightType" };

// Raw parameter values, in the order of ids.
using Values = std::array<float, 7>;

// Every parameter away from its default, at values that the parameters hold exactly; set
// before each chunk is restored.
inline constexpr Values moved { 17.25f, 5.0f, 33.3f, 0.3f, -7.5f, 2.0f, 2.0f };

// What the complete chunk of completeElements() restores.
inline constexpr Values restored { 12.5f, 3.0f, 40.0f, 0.25f, -3.0f, 1.0f, 4.0f };

using Elements = std::vector<std::pair<std::string, std::string>>;

inline Elements completeElements()
{
    return { { "drive", "12.5" },  { "leftType", "3.0" },       { "mix", "40.0" },     { "morph", "0.25" },
             { "output", "-3.0" }, { "oversampleMode", "1.0" }, { "rightType", "4.0" } };
}

inline std::string declaration()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?> ";
}

// One "PARAM" element; an empty value leaves the attribute out.
inline std::string element (const std::string& id, const std::string& value)
{
    return "<PARAM id=\"" + id + "\"" + (value.empty() ? std::string() : " value=\"" + value + "\"") + "/>";
}

inline std::string stateText (const std::string& root, const Elements& elements, const std::string& extra = {})
{
    auto text = declaration() + "<" + root + ">";

    for (const auto& [id, value] : elements)
        text += element (id, value);

    return text + extra + "</" + root + ">";
}

inline std::string littleEndian (uint32_t value)
{
    std::string bytes;

    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char> ((value >> (8 * i)) & 0xff);

    return bytes;
}

// The chunk as JUCE lays it out: magic, text length, text, one zero byte.
inline std::string chunkWithLength (uint32_t length, const std::string& text)
{
    return "VC2!" + littleEndian (length) + text + std::string (1, '\0');
}

inline std::string chunk (const std::string& text)
{
    return chunkWithLength (static_cast<uint32_t> (text.size()), text);
}

inline Values with (Values values, const std::vector<std::pair<const char*, float>>& changes)
{
    for (const auto& [id, value] : changes)
        for (size_t i = 0; i < ids.size(); ++i)
            if (std::string (ids[i]) == id)
                values[i] = value;

    return values;
}

struct Case
{
    std::string name;
    std::string bytes;
    Values expected;
    std::string savedTextContains = {};
};

inline std::vector<Case> cases()
{
    const auto complete = stateText ("PARAMS", completeElements());
    auto withoutMixValue = completeElements();
    withoutMixValue[2].second.clear();
    auto outOfRange = completeElements();
    outOfRange[0].second = "50.0";
    outOfRange[1].second = "9.0";
    auto notANumber = completeElements();
    notANumber[0].second = "abc";
    auto nan = completeElements();
    nan[0].second = "nan";
    auto strayLeadByte = completeElements();
    strayLeadByte[0].second = "12.5\xc3"
                              "A";

    std::string deeplyNested;
    for (int i = 0; i < 200000; ++i)
        deeplyNested += "<a>";

    return {
        { "no bytes", "", moved },
        { "one byte", "V", moved },
        { "eight bytes", chunk (complete).substr (0, 8), moved },
        { "wrong magic", "VC3!" + chunk (complete).substr (4), moved },
        { "magic one below the right one", "VC1!" + chunk (complete).substr (4), moved },
        { "length zero", chunkWithLength (0, complete), moved },
        { "length with its top bit set",
          chunkWithLength (0x80000000u | static_cast<uint32_t> (complete.size()), complete), moved },
        { "length beyond the data", chunkWithLength (100000, complete), restored },
        { "text that is not XML", chunk ("not a state at all"), moved },
        { "root OTHER", chunk (stateText ("OTHER", completeElements())), moved },
        { "root in lower case", chunk (stateText ("params", completeElements())), restored, "?> <params><PARAM" },
        { "unknown id", chunk (stateText ("PARAMS", completeElements(), element ("volume", "3.0"))), restored,
          "<PARAM id=\"volume\" value=\"3.0\"/>" },
        { "element without value", chunk (stateText ("PARAMS", withoutMixValue)),
          with (restored, { { "mix", 100.0f } }) },
        { "values beyond the range", chunk (stateText ("PARAMS", outOfRange)),
          with (restored, { { "drive", 36.0f }, { "leftType", 6.0f } }) },
        { "same id twice", chunk (stateText ("PARAMS", completeElements(), element ("mix", "20.0"))),
          with (restored, { { "mix", 20.0f } }) },
        { "some parameters missing", chunk (stateText ("PARAMS", { { "drive", "12.5" }, { "morph", "0.25" } })),
          with (moved, { { "drive", 12.5f }, { "morph", 0.25f } }),
          "<PARAMS><PARAM id=\"drive\" value=\"12.5\"/><PARAM id=\"morph\" value=\"0.25\"/>"
          "<PARAM id=\"leftType\" value=\"5.0\"/><PARAM id=\"mix\"" },
        { "attributes given twice in one element",
          chunk (stateText ("PARAMS", completeElements(),
                            "<PARAM id=\"mix\" value=\"20.0\" id=\"volume\" value=\"3.0\"/>")),
          with (restored, { { "mix", 20.0f } }), "<PARAM id=\"mix\" value=\"20.0\"/></PARAMS>" },
        { "value that is not a number", chunk (stateText ("PARAMS", notANumber)),
          with (restored, { { "drive", 0.0f } }) },
        { "value NaN", chunk (stateText ("PARAMS", nan)), with (restored, { { "drive", 6.0f } }) },
        { "element nested in an element",
          chunk (declaration()
                 + "<PARAMS><PARAM id=\"drive\" value=\"12.5\"><PARAM id=\"mix\" value=\"40.0\"/></PARAM></PARAMS>"),
          with (moved, { { "drive", 12.5f } }),
          "<PARAM id=\"drive\" value=\"12.5\"><PARAM id=\"mix\" value=\"40.0\"/></PARAM>" },
        // JUCE's decoder skips the continuation bytes that a lead byte announces, past the end.
        { "text that is not UTF-8", chunk (declaration() + "<PARAMS><PARAM id=\"drive\" value=\"1\xf0"), moved },
        // JUCE's own check of UTF-8 passes a lead byte followed by a byte that does not continue it.
        { "lead byte followed by a byte that does not continue it", chunk (stateText ("PARAMS", strayLeadByte)),
          moved },
        { "document type with an entity that names itself",
          chunk (declaration() + "<!DOCTYPE PARAMS [<!ENTITY a \"&xa;\">]><PARAMS>&a;" + element ("drive", "12.5")
                 + "</PARAMS>"),
          moved },
        // JUCE's reader goes back to before the instruction to read the text after it.
        { "processing instruction before text in an element",
          chunk (declaration() + "<PARAMS><?x?> text" + element ("drive", "12.5") + "</PARAMS>"), moved },
        { "deeply nested elements", chunk (declaration() + "<PARAMS>" + deeplyNested), moved },
        { "text longer than any state",
          chunk (stateText ("PARAMS", completeElements(), element (std::string (70000, 'x'), "1.0"))), moved },
    };
}
} // namespace StateChunks
