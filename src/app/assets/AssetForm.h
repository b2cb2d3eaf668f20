// AssetForm: the designer data as the loaders leave it, in a compact binary
// form that one pass reads back (what the disk cache keeps, see AssetCache.h).
// A reader of outside bytes: whatever they hold, it refuses what is not
// exactly one part of this program's form, and never crashes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/assets/GameAssets.h"

namespace asset_form {
/// The name of `part`'s entries ("designer-levels", ...).
std::string KindOf(AssetPart part);

/// `part` of `assets` in its binary form.
std::vector<std::uint8_t> Encode(AssetPart part, const GameAssets& assets);
/// Reads `part` back from its binary form into `out`; false (with what is
/// wrong in `problem`, and `out`'s part left as it was) when `bytes` do not
/// hold exactly that.
bool Decode(AssetPart part, std::span<const std::uint8_t> bytes, GameAssets& out, std::string& problem);
}  // namespace asset_form
