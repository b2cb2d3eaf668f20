// A library loaded on demand: a missing one or a missing function is told
// by name, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SharedLibrary.h"

TEST(SharedLibrary, AMissingLibraryIsNamedInTheError) {
    std::string error;
    EXPECT_EQ(OpenSharedLibrary("libballgame-no-such-library.so.7", error), nullptr);
    EXPECT_NE(error.find("libballgame-no-such-library.so.7"), std::string::npos) << error;
}

TEST(SharedLibrary, FindsAFunctionAndNamesOneThatIsMissing) {
    std::string error;
    void* libm = OpenSharedLibrary("libm.so.6", error);
    ASSERT_NE(libm, nullptr) << error;
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(FindFunction(libm, "libm.so.6", "cos", cosine, error)) << error;
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    void (*missing)() = nullptr;
    EXPECT_FALSE(FindFunction(libm, "libm.so.6", "ballgame_no_such_function", missing, error));
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(error, "libm.so.6 has no ballgame_no_such_function (too old a version?)");
}
