// HapticPattern: the vibrations the game asks for, by meaning; each backend
// decides how its device renders them.
#pragma once

enum class HapticPattern { Success, Failure, LightImpact, MediumImpact };

/// "success", "failure", "lightImpact", "mediumImpact"; throws
/// std::invalid_argument for a value outside these.
const char* ToString(HapticPattern pattern);
