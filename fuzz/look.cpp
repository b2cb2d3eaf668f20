// look.json. Checks: a refusal names its place; every particle effect that loads asks for a
// bounded number of particles over a bounded life, with finite numbers.
#include "ReaderChecks.h"
#include "app/assets/JsonFields.h"
#include "app/assets/LookData.h"

// Parses the input, hands the document to ReadLook and lets CheckVerdict compare the returned bool
// with the report; only a look that loaded has its effects examined. The clock starts before
// parsing, so the final check covers every stage, while input that is not JSON or is refused
// returns before it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const TimeBudget budget(static_cast<double>(size));
    nlohmann::json doc;
    JsonFault fault;
    if (!ParseInput(data, size, doc, fault)) return 0;
    Look look;
    AssetReport report;
    const bool loaded = ReadLook(doc, "look.json", look, report);
    CheckVerdict(loaded, report, "look.json");
    if (!loaded) return 0;
    // The effects are listed by hand, so one added to Look goes unchecked until its address joins
    // this list.
    for (const ParticleSystem::Settings* s :
         {&look.neutralBlock.debris, &look.deathBlock.debris, &look.checkpoint.steam, &look.ball.smokeTrail,
          &look.ball.fireTrail, &look.ball.fireBurst, &look.ball.victoryBurst, &look.ball.deathBurst,
          &look.confetti.burst}) {
        FUZZ_CHECK(s->maxParticles >= 1 && s->maxParticles <= 4096, "an effect of unbounded particles");
        // NaN fails these comparisons and infinity fails the upper bound, so no Finite call is
        // needed.
        FUZZ_CHECK(s->lifetimeMax > 0 && s->lifetimeMax <= JsonFields::MAX_SECONDS && s->lifetimeMin <= s->lifetimeMax,
                   "a particle life out of bounds");
        FUZZ_CHECK(Finite(s->emissionRate) && s->emissionRate <= 4096 && Finite(s->speedMax) && Finite(s->sizeMax),
                   "an emission out of bounds");
        for (const ParticleSystem::Burst& b : s->bursts) FUZZ_CHECK(b.count >= 1 && b.count <= 4096, "a burst out of bounds");
    }
    budget.Check("reading the look");
    return 0;
}
