#include "support/HostString.h"
#include "support/ModuleTest.h"

#include "pluginterfaces/base/iplugincompatibility.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "pluginterfaces/vst/vsttypes.h"

#include <array>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
using ClassId = std::array<unsigned char, 16>;

ClassId toClassId (const TUID tuid)
{
    ClassId result {};
    std::memcpy (result.data(), tuid, result.size());
    return result;
}

// On Linux a TUID holds the four 32-bit words of a class ID each most significant byte
// first; only Windows uses the COM order. Words one and two are fixed per kind of class,
// word three is the manufacturer code "Wmb1" and word four the plug-in code "Qrv1".
constexpr ClassId componentId {
    0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 'W', 'm', 'b', '1', 'Q', 'r', 'v', '1'
};
constexpr ClassId controllerId {
    0xAB, 0xCD, 0xEF, 0x01, 0x12, 0x34, 0xAB, 0xCD, 'W', 'm', 'b', '1', 'Q', 'r', 'v', '1'
};
constexpr ClassId compatibilityId { 0xAB, 0xCD, 0xEF, 0x01, 0xC0, 0xDE, 0xF0, 0x0D,
                                    'W',  'm',  'b',  '1',  'Q',  'r',  'v',  '1' };

// The interface ID through which the client's controller reaches the component's processor:
// it is no class of the factory.
constexpr ClassId processorInterfaceId { 0x01, 0x01, 0xAB, 0xAB, 0xAB, 0xCD, 0xEF, 0x01,
                                         'W',  'm',  'b',  '1',  'Q',  'r',  'v',  '1' };

struct ExpectedClass
{
    const char* category;
    ClassId cid;
    const char* subCategories;
};

// JUCE 8.0.6's VST3 client registers a third class of its own after the component and the
// controller: a plug-in compatibility class, through which a host may learn which older
// class IDs this plug-in replaces (none here). It carries no sub-category.
const ExpectedClass expectedClasses[] {
    { kVstAudioEffectClass, componentId, "Fx" },
    { kVstComponentControllerClass, controllerId, "Fx" },
    { kPluginCompatibilityClass, compatibilityId, "" },
};

bool allZero (const char8* text, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (text[i] != 0)
            return false;

    return true;
}
} // namespace

using Vst3Factory = vst3host::ModuleTest;
using Vst3FactoryInstance = vst3host::InstanceTest;

TEST_F (Vst3Factory, RecordNamesTheVendorWithEmptyWebAddressAndEmail)
{
    PFactoryInfo info {};
    ASSERT_EQ (factory().getFactoryInfo (&info), kResultOk);

    EXPECT_STREQ (info.vendor, "Pellucor");
    EXPECT_TRUE (allZero (info.url, sizeof (info.url)));
    EXPECT_TRUE (allZero (info.email, sizeof (info.email)));
    EXPECT_EQ (info.flags, PFactoryInfo::kUnicode);
    EXPECT_EQ (info.flags, 16);
}

TEST_F (Vst3Factory, ClassRecordsAgreeInAllThreeForms)
{
    auto factory2 = module.factory().query<IPluginFactory2>();
    auto factory3 = module.factory().query<IPluginFactory3>();
    ASSERT_TRUE (factory2);
    ASSERT_TRUE (factory3);

    ASSERT_EQ (factory().countClasses(), 3);

    for (int32 index = 0; index < 3; ++index)
    {
        const auto& expected = expectedClasses[index];
        SCOPED_TRACE (expected.category);

        PClassInfo info {};
        ASSERT_EQ (factory().getClassInfo (index, &info), kResultOk);
        EXPECT_EQ (toClassId (info.cid), expected.cid);
        EXPECT_EQ (info.cardinality, PClassInfo::kManyInstances);
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        EXPECT_STREQ (info.category, expected.category);
        EXPECT_STREQ (info.name, "Quorvane");

        PClassInfo2 info2 {};
        ASSERT_EQ (factory2->getClassInfo2 (index, &info2), kResultOk);
        EXPECT_EQ (toClassId (info2.cid), expected.cid);
        EXPECT_EQ (info2.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (info2.category, expected.category);
        EXPECT_STREQ (info2.name, "Quorvane");
        EXPECT_EQ (info2.classFlags, 0u);
        EXPECT_STREQ (info2.subCategories, expected.subCategories);
        EXPECT_STREQ (info2.vendor, "Pellucor");
        EXPECT_STREQ (info2.version, "0.1.0");
        EXPECT_STREQ (info2.sdkVersion, kVstVersionString);

        PClassInfoW infoW {};
        ASSERT_EQ (factory3->getClassInfoUnicode (index, &infoW), kResultOk);
        EXPECT_EQ (toClassId (infoW.cid), expected.cid);
        EXPECT_EQ (infoW.cardinality, PClassInfo::kManyInstances);
        EXPECT_STREQ (infoW.category, expected.category);
        EXPECT_EQ (vst3host::toAscii (infoW.name), "Quorvane");
        EXPECT_EQ (infoW.classFlags, 0u);
        EXPECT_STREQ (infoW.subCategories, expected.subCategories);
        EXPECT_EQ (vst3host::toAscii (infoW.vendor), "Pellucor");
        EXPECT_EQ (vst3host::toAscii (infoW.version), "0.1.0");
        EXPECT_EQ (vst3host::toAscii (infoW.sdkVersion), kVstVersionString);
    }
}

TEST_F (Vst3Factory, CreatesNothingForAClassIdItDoesNotRegister)
{
    const ClassId unknownIds[] {
        processorInterfaceId,
        { 0xAB, 0xCD, 0xEF, 0x01, 0x91, 0x82, 0xFA, 0xEB, 'W', 'm', 'b', '1', 'Q', 'r', 'v', '2' },
        {},
    };

    for (const auto& cid : unknownIds)
    {
        for (const auto* iid : { &FUnknown::iid, &Vst::IComponent::iid, &Vst::IEditController::iid })
        {
            void* object = reinterpret_cast<void*> (1);
            EXPECT_NE (factory().createInstance (reinterpret_cast<const char8*> (cid.data()), *iid, &object),
                       kResultOk);
            EXPECT_EQ (object, nullptr);
        }
    }
}

TEST_F (Vst3FactoryInstance, ComponentNamesTheControllerClass)
{
    TUID named {};
    ASSERT_EQ (instance->component()->getControllerClassId (named), kResultTrue);
    EXPECT_EQ (toClassId (named), controllerId);
}
