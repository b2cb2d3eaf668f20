// A host's after-frame task for tests: what is posted waits until RunPosted,
// as the browser's page runs it in a task right after the frame.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/AfterFrame.h"

struct PostedAfterFrame final : AfterFrame {
    std::vector<std::pair<Work, void*>> posted;

    void Post(Work work, void* context) override {
        for (const auto& [w, c] : posted)
            if (w == work && c == context) return;
        posted.emplace_back(work, context);
    }
    void Cancel(void* context) override {
        std::erase_if(posted, [context](const auto& p) { return p.second == context; });
    }
    /// The task: what was posted, in order.
    void RunPosted() {
        auto now = std::move(posted);
        posted.clear();
        for (const auto& [work, context] : now) work(context);
    }
};
