// StartUpSteps: the program's start-up as a list of short named steps. The
// desktop runs them back to back; a browser runs a few at each animation
// frame behind its loading screen, so that no single task holds the page
// (and a phone's first touch) for long. A step may ask to be called again
// (work done a piece at a time); one that fails stops the list with its
// reason. A step that is one long call of the system's (opening a GPU or a
// sound context) runs alone in its frame, with nothing of ours beside it.
//
//     StartUpSteps steps;
//     steps.Add("data", [&](std::string& error) { return Load(error) ? StepResult::Done : StepResult::Failed; });
//     if (!steps.RunAll(error)) return 2;
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

enum class StepResult {
    Done,    // on to the next step
    Again,   // call this step again (it has more to do)
    Failed,  // the list stops; the error says why
};

class StartUpSteps {
public:
    using Work = std::function<StepResult(std::string& error)>;
    /// Seconds on some steady clock.
    using Clock = std::function<double()>;

    /// Adds a step after the others; one added by a running step goes right
    /// after that step (in the order they were added), so a step can open
    /// what the rest of the start-up needs and add the steps that use it.
    /// `alone`: it runs first in its frame and ends it.
    void Add(std::string name, Work work, bool alone = false);

    /// Back to back until every step is done (true) or one fails (false, with
    /// its reason in `error`).
    bool RunAll(std::string& error);
    /// Calls steps until `budget` seconds of `clock` have gone, every step is
    /// done, one fails, or one that runs alone is due (after at least one
    /// call). Returns Done when every step is done, Again when some remain,
    /// Failed with the reason in `error`.
    StepResult RunFor(double budget, const Clock& clock, std::string& error);

    std::size_t Count() const { return m_steps.size(); }
    /// Steps finished so far.
    std::size_t DoneCount() const { return m_next; }
    bool Finished() const { return m_next == m_steps.size(); }
    /// The step that runs next ("" when finished).
    const std::string& NextName() const;
    /// Step `index`'s name (index < Count()).
    const std::string& Name(std::size_t index) const { return m_steps[index].name; }

private:
    /// One call of the next step.
    StepResult RunOne(std::string& error);

    struct Step {
        std::string name;
        Work work;
        bool alone;
    };
    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    std::size_t m_insertAt = 0;  // where a running step's Add goes
    bool m_running = false;
    bool m_failed = false;
};
