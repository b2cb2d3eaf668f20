// AssetReport: every problem found while loading the designer data, as "file: path: problem" lines.
#pragma once

#include <string>
#include <vector>

struct AssetProblem {
    std::string file;     // as the game opened it, e.g. "assets/levels.json"
    std::string path;     // where in the file, e.g. "/ranges/2/SectionsCount" or "/zigzag/row 3/column 5"
    std::string problem;  // what is wrong, e.g. "14 is more than MaxSectionCount (12)"

    /// "file: path: problem".
    std::string ToString() const;
};

class AssetReport {
public:
    // Collecting: loading goes on after a problem, so one run names them all.
    void Add(std::string file, std::string path, std::string problem);

    // Reading
    bool Empty() const { return m_problems.empty(); }
    const std::vector<AssetProblem>& Problems() const { return m_problems; }
    /// One line per problem, in the order found.
    std::string ToString() const;
    /// True when some line contains `text` (for tests and tools).
    bool Mentions(const std::string& text) const;

private:
    std::vector<AssetProblem> m_problems;
};
