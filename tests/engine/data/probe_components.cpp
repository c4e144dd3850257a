/*
 * Registers the seven concrete probe component classes; the abstract ProbeBase they derive from is
 * left out.
 */
#include "tests/engine/data/probe_components.hpp"

namespace probes {
LW_REGISTER_COMPONENT(ProbeSwitch);
LW_REGISTER_COMPONENT(ProbeLeash);
LW_REGISTER_COMPONENT(ProbeMover);
LW_REGISTER_COMPONENT(ProbeFastMover);
LW_REGISTER_COMPONENT(ProbePeel);
LW_REGISTER_COMPONENT(ProbeKeeper);
LW_REGISTER_COMPONENT(ProbeLoader);
}  // namespace probes
