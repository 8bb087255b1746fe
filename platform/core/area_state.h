// The one instance of each area's state of a run (<area>/run_state.h), and how a run's end renews it.
#pragma once

namespace ppc {

// Made on first use, then kept in place for the life of the process, so that what points into it
// (a DC into the owner map, say) stays valid; only its value is renewed.
template <class State>
State& areaState() {
    static State state;
    return state;
}

// A fresh state in place of the run's: nothing of a run reaches the next one in the process.
template <class State>
void renewAreaState() {
    areaState<State>() = State{};
}

}  // namespace ppc
