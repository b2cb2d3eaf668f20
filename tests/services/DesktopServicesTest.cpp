// The desktop stand-ins under the real start-up: callbacks and the dependency
// check's answer arrive in a later frame on the main thread, and each answers
// as its settings say.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/services/DesktopServices.h"
#include "services/SDKInitializer.h"
#include "support/TestEngine.h"

TEST(DesktopServices, StartUpFinishesAsTheSettingsSay) {
    struct Case {
        const char* name;
        bool facebookAvailable;
        DependencyStatus firebase;
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"everything there", true, DependencyStatus::Available, {}, {}},
        {"nothing there",
         false,
         DependencyStatus::UnavailableOther,
         {"Failed to Initialize the Facebook SDK"},
         {"Could not resolve all Firebase dependencies: UnavailableOther"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        ServiceSettings settings;
        // The key check asks for exactly 86 characters; any other length would add an AppLovin
        // warning and break the exact comparison of warnings below.
        settings.appLovinSdkKey = Secret(std::string(86, 'k'));
        settings.facebookAvailable = c.facebookAvailable;
        settings.firebaseStatus = c.firebase;
        DesktopServices services(t.engine, settings);
        services.Attach(t.scene);
        t.scene.CreateObject("Services").AddComponent<SDKInitializer>();
        t.scene.Start();
        EXPECT_FALSE(services.Facebook().IsInitialized()) << "answers never come inside the call";
        EXPECT_TRUE(t.errors.empty()) << "nor does the dependency check's";

        t.Frames(2);
        EXPECT_TRUE(services.AdMob().IsInitialized());
        EXPECT_TRUE(services.AppLovin().IsInitialized());
        EXPECT_EQ(services.Facebook().IsInitialized(), c.facebookAvailable);
        EXPECT_EQ(services.Facebook().ActivationCount(), c.facebookAvailable ? 1 : 0);
        EXPECT_EQ(t.warnings, c.warnings);
        EXPECT_EQ(t.errors, c.errors);
    }
}

TEST(AsyncResult, AContinuationRunsOnceWhereverTheAnswerIsThere) {
    // Attached before the answer: it runs on the thread that answers.
    AsyncResult<int> pending;
    std::atomic<int> runs{0};
    // A plain variable is enough: the worker is joined before this thread reads it.
    std::thread::id ranOn;
    pending.ContinueWith([&](const AsyncResult<int>& r) {
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(r.Result(), 7);
        ++runs;
    });
    std::thread::id worker;
    std::thread([&] {
        worker = std::this_thread::get_id();
        EXPECT_TRUE(pending.Complete(7));
        EXPECT_FALSE(pending.Complete(8)) << "only the first answer counts";
    }).join();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(ranOn, worker);

    // Attached after: it runs at once, here.
    pending.ContinueWith([&](const AsyncResult<int>& r) {
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(r.Result(), 7);
        ++runs;
    });
    // 1 from the worker and 1 from here: the second attachment does not run the first continuation
    // again.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    // A result that was never completed has no value, so asking for it throws instead of waiting.
    EXPECT_THROW(AsyncResult<int>().Result(), std::logic_error);
}
