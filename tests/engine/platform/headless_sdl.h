// Test helper: SDL up with its dummy drivers for the length of a test suite.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdl_runtime.h"

namespace engine::testing {

class HeadlessSdlTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(SdlRuntime::Acquire(true, error)) << error;
    }
    static void TearDownTestSuite() { SdlRuntime::Release(); }
};

}  // namespace engine::testing
