// CurvePlot: the difficulty curve as a PNG: the win rate of each strength per
// level (solid, left axis) and its median seconds to win (dashed, right axis).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "DifficultyTable.h"

/// Draws `rows` and writes the picture; false with the reason in `error`.
bool PlotCurve(const std::vector<DifficultyRow>& rows, const std::filesystem::path& file, std::string& error);
