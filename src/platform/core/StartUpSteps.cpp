// StartUpSteps: the steps, called in order, all at once or a budget at a time.
#include "platform/core/StartUpSteps.h"

void StartUpSteps::Add(std::string name, Work work, bool alone) {
    Step step{std::move(name), std::move(work), alone};
    if (m_running) m_steps.insert(m_steps.begin() + static_cast<std::ptrdiff_t>(m_insertAt++), std::move(step));
    else m_steps.push_back(std::move(step));
}

const std::string& StartUpSteps::NextName() const {
    static const std::string none;
    return Finished() ? none : m_steps[m_next].name;
}

StepResult StartUpSteps::RunOne(std::string& error) {
    if (m_failed) {
        if (error.empty()) error = "the start-up had already failed";
        return StepResult::Failed;
    }
    if (Finished()) return StepResult::Done;
    // Out of the list while it runs: the steps it adds may move the list.
    Work work = std::move(m_steps[m_next].work);
    m_running = true;
    m_insertAt = m_next + 1;
    const StepResult result = work(error);
    m_running = false;
    if (result == StepResult::Failed) {
        m_failed = true;
        if (error.empty()) error = m_steps[m_next].name + " failed";
        return result;
    }
    if (result == StepResult::Again) m_steps[m_next].work = std::move(work);
    else ++m_next;  // what it held (its captures) goes with `work`
    return Finished() ? StepResult::Done : StepResult::Again;
}

bool StartUpSteps::RunAll(std::string& error) {
    StepResult result = StepResult::Again;
    while (result == StepResult::Again) result = RunOne(error);
    return result == StepResult::Done;
}

StepResult StartUpSteps::RunFor(double budget, const Clock& clock, std::string& error) {
    const double start = clock();
    bool first = true;
    while (true) {
        if (!first && !Finished() && m_steps[m_next].alone) return StepResult::Again;
        const bool alone = !Finished() && m_steps[m_next].alone;
        const StepResult result = RunOne(error);
        if (result != StepResult::Again) return result;
        first = false;
        if (alone || clock() - start >= budget) return StepResult::Again;
    }
}
