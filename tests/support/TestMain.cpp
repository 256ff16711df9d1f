// gtest main for every test executable: log lines are kept quiet and printed only for a failing
// test, and an error line that the test did not declare expected fails it.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace engine::test {
void InstallErrorLineCheck();
} // namespace engine::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetStderr(false);
    engine::test::InstallErrorLineCheck();
    return RUN_ALL_TESTS();
}
