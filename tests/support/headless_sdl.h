// Test helper: SDL up with its dummy video and audio drivers for the length of a test suite.
// Derive a fixture from HeadlessSdl<Base> to add it to any base fixture
// (`class CanvasDrawTest : public HeadlessSdl<UIFixture>`); HeadlessSdlTest is the plain one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl_runtime.h"

namespace engine::testing {

template <class Base = ::testing::Test>
class HeadlessSdl : public Base {
  protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        std::string error;
        ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
    }
    static void TearDownTestSuite() {
        SdlRuntime::Release();
        Base::TearDownTestSuite();
    }
};

using HeadlessSdlTest = HeadlessSdl<>;

}  // namespace engine::testing
