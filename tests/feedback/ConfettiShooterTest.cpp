// Confetti: a finished level fires the confetti of the shooter's object while the shooter is enabled.
#include <gtest/gtest.h>

#include "ball/BallTracker.h"
#include "feedback/ConfettiShooter.h"
#include "platform/fx/ParticleSystem.h"
#include "support/TestEngine.h"

// Raises the static level-completed event and watches the particle systems on the shooter's object
// and on its child. The shooter finds the system on its own object and is subscribed only while
// enabled, so the subscriber count shows whether switching it on and off stays balanced.
TEST(ConfettiShooter, AFinishedLevelFiresTheConfettiWithItsChildrenOnlyWhileEnabled) {
    TestEngine t;
    GameObject& object = t.scene.CreateObject("Confetti");
    auto& confetti = object.AddComponent<ParticleSystem>();
    auto& streamers =
        t.scene.CreateObject("Streamers", &object.GetTransform()).AddComponent<ParticleSystem>();
    confetti.settings.looping = false;
    auto& shooter = object.AddComponent<ConfettiShooter>();
    // The event is shared by the whole process, so the checks compare with the count before the
    // scene starts instead of assuming zero.
    const std::size_t before = BallTracker::OnLevelCompleted.Count();
    t.scene.Start();
    EXPECT_EQ(shooter.Confettis(), &confetti);

    shooter.SetEnabled(false);
    shooter.SetEnabled(true);  // unsubscribe then subscribe: never twice
    EXPECT_EQ(BallTracker::OnLevelCompleted.Count(), before + 1);

    BallTracker::OnLevelCompleted.Raise();
    EXPECT_TRUE(confetti.IsPlaying());
    EXPECT_TRUE(streamers.IsPlaying());

    confetti.Stop();
    shooter.SetEnabled(false);
    BallTracker::OnLevelCompleted.Raise();
    EXPECT_FALSE(confetti.IsPlaying());
    EXPECT_EQ(BallTracker::OnLevelCompleted.Count(), before);
}

TEST(ConfettiShooter, AShooterWithNoConfettiSaysSoAndAFinishedLevelPassesQuietly) {
    TestEngine t;
    t.scene.CreateObject("Fireworks").AddComponent<ConfettiShooter>();
    t.scene.Start();
    // The warning comes at start and names the object; the event raised afterwards must simply
    // pass without confetti to play.
    ASSERT_EQ(t.warnings.size(), 1u);
    EXPECT_NE(t.warnings[0].find("\"Fireworks\""), std::string::npos) << t.warnings[0];
    BallTracker::OnLevelCompleted.Raise();
}
