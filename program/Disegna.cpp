/*
 * Both overloads set the circuit constants and store L and p, then share one step that solves and
 * samples the circuit, rounds the phase and writes the result texts.
 */
#include "program/Disegna.h"

#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "program/ResultTexts.h"

namespace {

DisegnaResults SolveAndWriteResults(CircuitState& state) {
    SolveAndSample(state);
    // Rounded before the texts are built, so the shown phase and the announcement both use the
    // rounded degrees.
    RoundPhaseDegrees(state);
    return {AmplitudeText(state.Ymax), PhaseText(state.PhiDeg), ResultsAnnouncement(state)};
}

} // namespace

DisegnaResults RunDisegna(CircuitState& state, const std::string& lText, const std::string& pText) {
    SetCircuitConstants(state);
    state.L = ReadReal(lText);
    state.p = ReadReal(pText);
    return SolveAndWriteResults(state);
}

DisegnaResults RunDisegna(CircuitState& state, Real L, Real p) {
    SetCircuitConstants(state);
    state.L = L;
    state.p = p;
    return SolveAndWriteResults(state);
}
