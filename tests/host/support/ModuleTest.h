#pragma once

#include "PluginInstance.h"
#include "PluginModule.h"

#include <gtest/gtest.h>

#include <memory>

namespace vst3host
{
// Loads the built module afresh for each test, as a host loading a project does.
class ModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (module.error(), "") << QUORVANE_VST3_MODULE;
    }

    Steinberg::IPluginFactory& factory() const
    {
        return *module.factory().get();
    }

    PluginModule module { QUORVANE_VST3_MODULE };
};

// One instance (component and controller, connected) of the loaded module.
class InstanceTest : public ModuleTest
{
protected:
    void SetUp() override
    {
        ModuleTest::SetUp();
        ASSERT_FALSE (HasFatalFailure());
        instance = std::make_unique<PluginInstance> (factory());
        ASSERT_EQ (instance->error(), "");
    }

    void TearDown() override
    {
        instance.reset();
    }

    std::unique_ptr<PluginInstance> instance;
};
} // namespace vst3host
