// AssetReport: collecting and printing data problems.
#include "app/assets/AssetReport.h"

std::string AssetProblem::ToString() const {
    return file + ": " + path + ": " + problem;
}

void AssetReport::Add(std::string file, std::string path, std::string problem) {
    // An empty path stands for the file as a whole and is stored as "/", so each printed line
    // keeps its three parts.
    m_problems.push_back({std::move(file), path.empty() ? "/" : std::move(path), std::move(problem)});
}

std::string AssetReport::ToString() const {
    std::string text;
    for (const AssetProblem& p : m_problems) text += p.ToString() + "\n";
    return text;
}

// The search runs over the joined line, so `text` may span the ": " between file, path and
// problem.
bool AssetReport::Mentions(const std::string& text) const {
    for (const AssetProblem& p : m_problems) {
        if (p.ToString().find(text) != std::string::npos) return true;
    }
    return false;
}
