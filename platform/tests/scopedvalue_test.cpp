/*
 * Checks ScopedValue, a guard that sets a variable for its lifetime and, when destroyed, puts back
 * the value it found.
 */
#include <platform/ScopedValue.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(ScopedValue, NestedGuardsPutBackTheValueBeforeThemInTurn) {
    std::string slot = "default";
    {
        platform::ScopedValue<std::string> outer(slot, "outer");
        EXPECT_EQ(slot, "outer");
        {
            platform::ScopedValue<std::string> inner(slot, "inner");
            EXPECT_EQ(slot, "inner");
        }
        EXPECT_EQ(slot, "outer");
    }
    EXPECT_EQ(slot, "default");
}

TEST(ScopedValue, AHandlerIsCalledOnlyWhileItsGuardLives) {
    std::function<void()> hook;
    int calls = 0;
    {
        // When the guard ends, hook gets back its empty value, which is why it then tests false.
        platform::ScopedValue<std::function<void()>> guard(hook, [&] { ++calls; });
        hook();
    }
    EXPECT_FALSE(hook);
    EXPECT_EQ(calls, 1);
}

}  // namespace
