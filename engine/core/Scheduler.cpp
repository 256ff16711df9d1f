/*
 * Drives coroutines and delayed calls from the phase functions that the runtime calls. Add stores
 * an entry and runs it at once up to its first wait; Resume records that wait, and a later phase
 * whose test matches resumes it through ResumeWhere. Stopping something only marks it finished,
 * and the entry itself is erased later, when no sequence is on the stack. The owner is held as a
 * handle, so it may die while its work is still queued.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ScratchList.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

Scheduler::~Scheduler() {
    Clear();
}

SequenceId Scheduler::Add(Component& owner, std::coroutine_handle<> h, detail::SequencePromiseBase* p,
                          const std::string& name, bool delay) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = h;
    e->promise = p;
    e->owner = owner.GetHandle();
    e->name = name;
    e->ownerType = owner.TypeName();
    e->delay = delay;
    Entry& ref = *e;
    // Entries sit behind unique_ptr, so ref stays valid when the sequence starts others and the
    // vector grows.
    entries_.push_back(std::move(e));
    // Counted before the first resume, because Finish takes it back and may run inside that
    // resume.
    if (!delay) ++owner.sequenceCount_;
    SequenceId id = ref.id;
    Resume(ref);
    // Ids start at 1, so 0 tells the caller that the sequence ended without leaving anything to
    // stop.
    return ref.finished ? 0 : id;
}

SequenceId Scheduler::StartTimed(Component& owner, TimedSequence sequence, const std::string& name) {
    auto h = sequence.Release();
    if (!h) return 0;
    return Add(owner, h, &h.promise(), name, false);
}

void Scheduler::StartDelay(Component& starter, DelaySequence sequence) {
    auto h = sequence.Release();
    if (!h) return;
    Add(starter, h, &h.promise(), {}, true);
}

void Scheduler::Resume(Entry& e) {
    if (e.finished || e.cancelled) return;
    // While this is above zero Compact does nothing, which keeps e alive through nested passes.
    ++depth_;
    e.running = true;
    e.handle.resume();
    e.running = false;
    --depth_;
    if (e.promise->error) {
        // Logged before Finish, since the promise holding the error lives in the coroutine frame
        // that Finish destroys.
        LogGameCodeFailure(e.ownerType, e.name.empty() ? "sequence" : e.name, e.promise->error);
        Finish(e);
        return;
    }
    if (e.cancelled || e.handle.done()) {
        Finish(e);
        return;
    }
    // Record what it waits for.
    const TimeState& t = Time::State();
    WaitRequest& w = e.promise->wait;
    e.wait = w.kind;
    e.suspendFrame = t.frameCount;
    switch (w.kind) {
    case WaitKind::GameSeconds:
        // At game time 10, a wait of 2.5 is due at 12.5. The amount is in the unit of its own
        // clock: seconds here, milliseconds for the wall clock.
        e.dueAt = t.gameTime + w.amount;
        break;
    case WaitKind::RealSeconds:
        e.dueAt = t.realTime + w.amount;
        break;
    case WaitKind::WallMs:
        e.dueAt = t.wallClockMs + w.amount;
        break;
    case WaitKind::Until:
        e.predicate = std::move(w.predicate);
        break;
    default:
        break;
    }
    // Clears the request so that the next suspension does not see an old one.
    w = {};
    if (e.delay && e.wait != WaitKind::WallMs && e.wait != WaitKind::NextFrame) {
        // A delay sequence waits on the wall clock only; anything else becomes the next frame.
        e.wait = WaitKind::WallMs;
        e.dueAt = t.wallClockMs;
    }
}

void Scheduler::Finish(Entry& e) {
    if (e.finished) return;
    // Set before destroy, which runs the destructors of the coroutine's locals; a stop issued from
    // one of them then returns early.
    e.finished = true;
    if (e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
    if (!e.delay)
        if (auto* owner = static_cast<Component*>(HandleTable::Resolve(e.owner))) --owner->sequenceCount_;
}

void Scheduler::Cancel(Entry& e) {
    if (e.finished) return;
    // Only a suspended coroutine may be destroyed, so a running one is flagged and Resume finishes
    // it once control comes back.
    if (e.running) {
        e.cancelled = true; // stopped from inside itself: ends at its next wait
        return;
    }
    Finish(e);
}

void Scheduler::Stop(SequenceId id) {
    for (auto& e : entries_)
        if (e->id == id) Cancel(*e);
}

void Scheduler::StopNamed(const Component& owner, const std::string& name) {
    // Several sequences may share a name, and all of them stop. Delay sequences are passed over.
    for (auto& e : entries_)
        if (!e->delay && e->owner == owner.GetHandle() && e->name == name) Cancel(*e);
}

void Scheduler::StopAllTimed(const Component& owner) {
    for (auto& e : entries_)
        if (!e->delay && e->owner == owner.GetHandle()) Cancel(*e);
}

bool Scheduler::IsRunning(const Component& owner, const std::string& name) const {
    for (auto& e : entries_)
        if (!e->finished && !e->cancelled && e->owner == owner.GetHandle() && e->name == name) return true;
    return false;
}

void Scheduler::CallAfter(Component& owner, const std::string& name, double gameSeconds,
                          std::function<void()> fn) {
    auto c = std::make_unique<Call>();
    c->owner = owner.GetHandle();
    c->name = name;
    c->ownerType = owner.TypeName();
    c->dueAt = Time::State().gameTime + gameSeconds;
    // Even a delay of 0 seconds waits: scheduled in frame 100, the call runs in frame 101 at the
    // earliest.
    c->startFrame = Time::State().frameCount;
    c->fn = std::move(fn);
    calls_.push_back(std::move(c));
}

void Scheduler::CancelCall(const Component& owner, const std::string& name) {
    // Only marks the call, since RunFramePhase may be walking pointers to it; that function erases
    // it at its end.
    for (auto& c : calls_)
        if (c->owner == owner.GetHandle() && c->name == name) c->finished = true;
}

bool Scheduler::IsCallPending(const Component& owner, const std::string& name) const {
    for (auto& c : calls_)
        if (!c->finished && c->owner == owner.GetHandle() && c->name == name) return true;
    return false;
}

void Scheduler::ForgetComponent(const Component& component) {
    // The handle is still valid here: this runs just before the component is marked dead.
    for (auto& e : entries_) {
        // Covers delay sequences as well, unlike StopAllTimed. The owner's sequenceCount_ is not
        // lowered here, as the component is about to go.
        if (e->owner != component.GetHandle() || e->finished) continue;
        if (e->running) {
            e->cancelled = true;
        } else {
            e->finished = true;
            if (e->handle) e->handle.destroy();
            e->handle = {};
        }
    }
    for (auto& c : calls_)
        if (c->owner == component.GetHandle()) c->finished = true;
}

template <class Pred>
void Scheduler::ResumeWhere(Pred ready) {
    ScratchList<Entry*> scratch; // a resumed sequence may run this again
    std::vector<Entry*>& due = *scratch;
    // Collects first and resumes afterwards, so a sequence started during the pass can grow
    // entries_ without breaking the loop and is not resumed again by this pass. Skipping running
    // entries keeps a nested pass from resuming a coroutine already on the stack.
    for (auto& e : entries_)
        if (!e->finished && !e->cancelled && !e->running && ready(*e)) due.push_back(e.get());
    for (Entry* e : due) {
        // A resumed sequence may have stopped one later in the list.
        if (e->finished || e->cancelled) continue;
        if (!e->delay && !HandleTable::Resolve(e->owner)) {
            Finish(*e);
            continue;
        }
        Resume(*e);
    }
    Compact();
}

void Scheduler::RunDelays(double wallMs) {
    const int64_t frame = Time::State().frameCount;
    ResumeWhere([&](const Entry& e) {
        if (!e.delay) return false;
        if (e.wait == WaitKind::NextFrame) return frame > e.suspendFrame;
        // wallMs must come from the same clock as Time's wallClockMs, which dueAt was computed
        // from.
        return e.wait == WaitKind::WallMs && wallMs >= e.dueAt;
    });
}

void Scheduler::RunFixedStep() {
    // There is no frame test, so with several fixed steps in one frame a sequence can advance once
    // in each.
    ResumeWhere([](const Entry& e) { return !e.delay && e.wait == WaitKind::FixedStep; });
}

void Scheduler::RunFramePhase() {
    const TimeState& t = Time::State();
    ResumeWhere([&](const Entry& e) {
        if (e.delay) return false;
        switch (e.wait) {
        case WaitKind::NextFrame:
            return t.frameCount > e.suspendFrame;
        case WaitKind::GameSeconds:
            // The slack absorbs rounding in summed frame times: ten steps of 0.1 add up to
            // 0.9999999999999999, and a wait of 1 second would otherwise take one more frame.
            return t.frameCount > e.suspendFrame && t.gameTime >= e.dueAt - 1e-9;
        case WaitKind::RealSeconds:
            return t.frameCount > e.suspendFrame && t.realTime >= e.dueAt - 1e-9;
        case WaitKind::Until: {
            // In the frame of the suspension the answer is no. From the next frame on, a missing
            // predicate counts as met.
            if (t.frameCount <= e.suspendFrame || !e.predicate)
                return t.frameCount > e.suspendFrame && !e.predicate;
            // A predicate that throws ends the wait rather than stalling the sequence.
            bool ready = true;
            GuardedCall(e.ownerType, e.name.empty() ? "sequence" : e.name, [&] { ready = e.predicate(); });
            return ready;
        }
        default:
            return false;
        }
    });
    // Delayed calls: game time, never within the frame that scheduled them.
    ScratchList<Call*> scratch;
    std::vector<Call*>& due = *scratch;
    for (auto& c : calls_)
        if (!c->finished && t.frameCount > c->startFrame && t.gameTime >= c->dueAt - 1e-9)
            due.push_back(c.get());
    for (Call* c : due) {
        // An earlier call in this loop may have cancelled this one.
        if (c->finished) continue;
        // Marked before running, so the function sees itself as no longer pending and can schedule
        // a new call under the same name.
        c->finished = true;
        if (!HandleTable::Resolve(c->owner)) continue;
        GuardedCall(c->ownerType, c->name, c->fn);
    }
    std::erase_if(calls_, [](auto& c) { return c->finished; });
}

void Scheduler::RunEndOfFrame() {
    const int64_t frame = Time::State().frameCount;
    ResumeWhere([&](const Entry& e) {
        // The same frame is allowed here, so a sequence that begins this wait during the frame
        // phase resumes at the end of that very frame.
        return !e.delay && e.wait == WaitKind::EndOfFrame && e.suspendFrame <= frame;
    });
}

void Scheduler::Compact() {
    // An outer Resume or ResumeWhere still holds pointers to entries.
    if (depth_ > 0) return;
    std::erase_if(entries_, [](auto& e) { return e->finished; });
}

int Scheduler::RunningCount() const {
    int n = 0;
    // Includes delay sequences, and cancelled ones that have not yet returned control.
    for (auto& e : entries_)
        if (!e->finished) ++n;
    return n;
}

// Call this only while no sequence is executing, because handles are destroyed without looking at
// the running flag. Owners' sequenceCount_ stays as it is.
void Scheduler::Clear() {
    for (auto& e : entries_)
        if (!e->finished && e->handle) {
            e->handle.destroy();
            e->handle = {};
            e->finished = true;
        }
    entries_.clear();
    calls_.clear();
}

} // namespace engine
