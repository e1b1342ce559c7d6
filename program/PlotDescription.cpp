#include "program/PlotDescription.h"

#include "calc/Circuit.h"
#include "numtext/NumText.h"
#include "program/ResultTexts.h"

namespace {

constexpr int kSampleSteps = kSampleCount - 1;

// The end of the time window as the axis would be labelled: two decimals, or three significant
// digits for the short windows of large negative p, which two decimals would show as 0.
std::string TimeText(Real Tmax) {
    return Abs(Tmax) >= 1 ? WriteRealFixed(Tmax, 6, 2) : WriteRealGeneral(Tmax, 3);
}

std::string PeriodsText(Real periods) {
    const std::string count = WriteRealGeneral(periods, 4);
    return count + (count == "1" ? " periodo" : " periodi");
}

} // namespace

std::string DescribePlot(const CircuitState& s, PlotOutcome outcome) {
    if (outcome == PlotOutcome::Interrupted)
        return "Grafico incompleto: un errore ha interrotto il disegno della corrente.";

    // Dividing first keeps the product in range for every window a Disegna can reach.
    const Real periods = Abs(s.p) * (Abs(s.Tmax) / kTwoPi);
    std::string text = "Corrente i(t) per t da 0 a " + TimeText(s.Tmax);
    if (s.Tmax < 0)
        text += ", con il tempo che decresce da sinistra a destra";
    text += ": ";

    const std::string amplitude = AmplitudeText(s.Ymax);
    const std::string phase = "ritardo di fase " + PhaseText(s.PhiDeg) + " gradi.";
    // Written so that a NaN count takes this branch too.
    if (!(periods * kMinStepsPerPeriod <= kSampleSteps)) {
        text += PeriodsText(periods) + ", troppi per i 301 campioni (meno di " +
                std::to_string(kMinStepsPerPeriod) + " per periodo); ";
        text += s.Ymax > s.Ymin
                    ? "la linea disegnata è una spezzata che non mostra la sinusoide né i suoi "
                      "periodi. "
                    : "nessuna curva è disegnata, perché i campioni hanno tutti lo stesso valore. ";
        text += "Ampiezza " + amplitude + " (il campione più alto), " + phase;
        return text;
    }
    return text + "sinusoide centrata sull'asse dei tempi, " + PeriodsText(periods) + ", " +
           "ampiezza " + amplitude + ", " + phase;
}
