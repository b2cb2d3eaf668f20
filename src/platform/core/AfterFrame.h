// AfterFrame: work a host runs in a task of its own right after the frame
// being run, once that frame has been handed to the display (the browser's
// page, whose frame callback should not wait for a file and its copy into
// the storage). A host without one has the work done at once, in the frame;
// the desktop registers none, so there a won level's save is still written by
// the frame that won it.
#pragma once

class AfterFrame {
public:
    using Work = void (*)(void* context);

    /// `work(context)` soon after the current frame, in the order posted. The
    /// same pair posted again before it has run runs once.
    virtual void Post(Work work, void* context) = 0;
    /// Drops every pending `work` of `context` (its owner is going away).
    virtual void Cancel(void* context) = 0;

protected:
    ~AfterFrame() = default;
};
