// Look: the purely visual designer values (sizes of drawings, particle
// effects, the ball's look, lighting), read from assets/look.json. Game rules
// never read them; the composition root hands them to the drawings.
#pragma once

#include <glm/glm.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/render/Color.h"

struct Look {
    struct Block {
        float splatHeight{};  // splat's local height under the block's drawing, units
        float splatSize{};    // splat's edge, units
        ParticleSystem::Settings debris;
    };
    Block neutralBlock;
    Block deathBlock;

    struct Checkpoint {
        float colliderThickness{};  // along the level, units; thin so a closed row never overlaps the ball
        float stripHeight{};        // strips' local height, units
        float lightSize{};          // edge of a light cube, units
        float lightHeight{};        // yellow lights' local height, units
        Color unlockedStripColor{}, lockedStripColor{}, yellowLightsColor{}, greenLightsColor{}, barrierColor{};
        ParticleSystem::Settings steam;
    } checkpoint;

    struct Level {
        float archThickness{};  // units
        Color finishArchColor{};
    } level;

    struct Ball {
        Color color{};
        float drawnScale{};  // the drawn sphere's diameter over the collider's
        Color smokeColor{};  // the ball's own colour while it smokes
        Color fireColor{};   // and while it burns
        float feverFade{};   // seconds, >= 0, the ball's colour takes to change
        ParticleSystem::Settings smokeTrail;
        ParticleSystem::Settings smokeWisps;  // rising from the ball itself
        ParticleSystem::Settings fireGlow;    // the halo round the ball
        ParticleSystem::Settings fireFlames;
        ParticleSystem::Settings fireTrail;
        ParticleSystem::Settings fireBurst;
        ParticleSystem::Settings victoryBurst;
        ParticleSystem::Settings deathBurst;
        float splashSize{};  // edge of the splat left where the ball won or died, units
    } ball;

    struct Confetti {
        ParticleSystem::Settings burst;
    } confetti;

    /// The camera's shakes at full motion.
    struct CameraShake {
        float maxRoughness{};  // > 0, noise speed cap: the fire's blast may not flicker the whole picture
    } cameraShake;

    /// What the reduced-motion switch calms.
    struct ReducedMotion {
        float fovShare{};         // 0..1, share of the fire's widening kept
        float tiltEaseSeconds{};  // > 0, how slowly the tilt follows the drag
        float confettiShare{};    // 0..1, share of the confetti thrown
        float calmStripeShade{};  // 0..1, the soft stripes' dark bands (1: no stripes)
        int calmStripePairs{};    // 1..8, light and dark pairs across a block: fewer pass a point each second
    } reducedMotion;

    struct Lighting {
        glm::vec3 sunDirection{};  // direction the light travels, world
        Color sunColor{}, skyColor{}, groundColor{};
    } lighting;
};
