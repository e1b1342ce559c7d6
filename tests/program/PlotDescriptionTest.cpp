// The plot told in words: the worked examples with either decimal mark, the branches of the time
// window, negative p, the limit where the samples stop showing the periods, a flat sampling, an
// interrupted drawing, and the results as announced.
#include "program/PlotDescription.h"
#include "base/FloatEnvironment.h"
#include "numtext/NumText.h"
#include "program/ResultTexts.h"
#include "tests/support/SolvedCircuit.h"

#include <QTest>

namespace {

// These shared fragments rebuild the expected texts. kSine follows the window when the periods
// show, and kTooMany follows the period count once there are fewer than 10 samples per period,
// with kZigzag after it when a curve is drawn.
const std::string kSine = "sinusoide centrata sull'asse dei tempi, ";
const std::string kTooMany = ", troppi per i 301 campioni (meno di 10 per periodo); ";
const std::string kZigzag =
    "la linea disegnata è una spezzata che non mostra la sinusoide né i suoi periodi. ";

// Every sample `y`, over the window of p = 300.
CircuitState Flat(Real y) {
    // With p = 300 there are 300 periods in 300 steps. Overwriting every sample, and setting Ymin
    // and Ymax to the same y, leaves a plot with no height.
    CircuitState s = Solved(1, 300);
    for (Real& sample : s.Y)
        sample = y;
    s.Ymin = s.Ymax = y;
    return s;
}

} // namespace

// These declarations are needed before CircuitState and PlotOutcome can serve as QTest data
// columns.
Q_DECLARE_METATYPE(CircuitState)
Q_DECLARE_METATYPE(PlotOutcome)

class PlotDescriptionTest : public QObject {
    Q_OBJECT

private slots:
    // Sets up the floating-point environment and the '.' mark before each test runs. A row that
    // switches to ',' cannot then leak into the next one.
    void init() {
        InitFloatingPointEnvironment();
        DecimalMark = '.';
    }
    void cleanup() { DecimalMark = '.'; }

    // When "whole" is false, only the first expected.size() characters of the text are compared,
    // so a row can check just the part it is about.
    void describe_data() {
        QTest::addColumn<CircuitState>("state");
        QTest::addColumn<char>("mark");
        QTest::addColumn<PlotOutcome>("outcome");
        QTest::addColumn<std::string>("expected");
        // A prefix only where the rest of the text is the result boxes' business.
        QTest::addColumn<bool>("whole");
        const auto complete = PlotOutcome::Complete;

        // For p >= 4 the window is 2π, or 6.28, and sin(p·t) completes p periods over it, here 8.
        QTest::newRow("resonance: p >= 4, p periods")
            << Solved(1, 8) << '.' << complete
            << "Corrente i(t) per t da 0 a 6.28: " + kSine +
                   "8 periodi, ampiezza 10.00, ritardo di fase 0 gradi."
            << true;
        // For 1 <= p < 4 the window is 4π, or 12.57, which holds 2p periods: 4 for p = 2.
        QTest::newRow("1 <= p < 4: 4π, 2p periods")
            << Solved(0.5L, 2) << '.' << complete
            << "Corrente i(t) per t da 0 a 12.57: " + kSine +
                   "4 periodi, ampiezza 0.32, ritardo di fase -88.15 gradi."
            << true;
        QTest::newRow("decimal comma")
            << Solved(0.5L, 2) << ',' << complete
            << "Corrente i(t) per t da 0 a 12,57: " + kSine +
                   "4 periodi, ampiezza 0,32, ritardo di fase -88,15 gradi."
            << true;
        // For p < 1 the window is 4π/p: with p = 0.5 that is 25.13, always holding 2 periods.
        QTest::newRow("p < 1: 4π/p, 2 periods")
            << Solved(10, 0.5L) << '.' << complete
            << "Corrente i(t) per t da 0 a 25.13: " + kSine +
                   "2 periodi, ampiezza 0.08, ritardo di fase -89.53 gradi."
            << true;
        // With p = 2.15 the 4π window holds 2p = 4.3 periods, so the count is written with its
        // fraction.
        QTest::newRow("a fraction of a period")
            << Solved(1, 2.15L) << '.' << complete
            << "Corrente i(t) per t da 0 a 12.57: " + kSine + "4.3 periodi, " << false;
        // With p = 30 the window holds 30 periods, and 300 steps / 30 = 10 steps per period, the
        // smallest count that still shows the sine.
        QTest::newRow("10 steps a period still show the sine")
            << Solved(1, 30) << '.' << complete
            << "Corrente i(t) per t da 0 a 6.28: " + kSine + "30 periodi, " << false;
        // With p = 30.5, 300 / 30.5 ≈ 9.8 steps per period is below 10, so the text switches to
        // the zigzag wording.
        QTest::newRow("fewer than 10 steps a period")
            << Solved(1, 30.5L) << '.' << complete
            << "Corrente i(t) per t da 0 a 6.28: 30.5 periodi" + kTooMany + kZigzag << false;
        // At 3 steps per period the peak is not sampled, so the amplitude is announced as the
        // highest sample.
        QTest::newRow("aliasing: 100 periods in 300 steps")
            << Solved(1, 100) << '.' << complete
            << "Corrente i(t) per t da 0 a 6.28: 100 periodi" + kTooMany + kZigzag +
                   "Ampiezza 0.10 (il campione più alto), ritardo di fase 89.42 gradi."
            << true;
        // When every sample is equal, the no-curve sentence takes the place of the zigzag one.
        QTest::newRow("every sample the same: no curve")
            << Flat(0.03336L) << '.' << complete
            << "Corrente i(t) per t da 0 a 6.28: 300 periodi" + kTooMany +
                   "nessuna curva è disegnata, perché i campioni hanno tutti lo stesso valore. "
                   "Ampiezza 0.03 (il campione più alto), "
            << false;
        // p = -2 is below 1, so the window 4π/p is negative, -6.28, and time decreases across the
        // plot.
        QTest::newRow("negative p: time runs backwards")
            << Solved(1, -2) << '.' << complete
            << "Corrente i(t) per t da 0 a -6.28, con il tempo che decresce da sinistra a "
               "destra: " +
                   kSine + "2 periodi, "
            << false;
        // 4π / -100 = -0.12566 has a magnitude below 1 and is written as -0.126.
        QTest::newRow("large negative p: a window shorter than 1")
            << Solved(1, -100) << '.' << complete
            << "Corrente i(t) per t da 0 a -0.126, con il tempo che decresce da sinistra a "
               "destra: " +
                   kSine + "2 periodi, "
            << false;
        // 4π / 1e-6 = 12566370.6, which is written in exponent form as 1.25664E7.
        QTest::newRow("tiny p: a long window")
            << Solved(1e-6L, 1e-6L) << '.' << complete
            << "Corrente i(t) per t da 0 a 1.25664E7: " + kSine + "2 periodi, " << false;
        // When the drawing is interrupted, the text does not depend on the state and is compared
        // whole.
        QTest::newRow("interrupted drawing")
            << Solved(1, 8) << '.' << PlotOutcome::Interrupted
            << std::string("Grafico incompleto: un errore ha interrotto il disegno della corrente.")
            << true;
    }
    void describe() {
        QFETCH(CircuitState, state);
        QFETCH(char, mark);
        QFETCH(PlotOutcome, outcome);
        QFETCH(std::string, expected);
        QFETCH(bool, whole);
        DecimalMark = mark;
        const std::string text = DescribePlot(state, outcome);
        // If the text is shorter than expected, substr returns all of it and the comparison fails.
        // QVERIFY2 then prints the full text.
        const std::string compared = whole ? text : text.substr(0, expected.size());
        QVERIFY2(compared == expected, text.c_str());
    }

    // The description and the announcement repeat the result boxes' own texts.
    void announcement_data() {
        QTest::addColumn<CircuitState>("state");
        QTest::addColumn<char>("mark");
        QTest::addColumn<std::string>("expected");
        QTest::newRow("resonance")
            << Solved(1, 8) << '.' << std::string("Ampiezza 10.00, ritardo di fase 0 gradi");
        QTest::newRow("decimal comma")
            << Solved(0.5L, 2) << ',' << std::string("Ampiezza 0,32, ritardo di fase -88,15 gradi");
        // Below 0.01 the amplitude gets three decimals: 0.001.
        QTest::newRow("amplitude below 0.01: 3 decimals")
            << Solved(1000, 8) << '.' << std::string("Ampiezza 0.001, ritardo di fase 89.99 gradi");
    }
    void announcement() {
        QFETCH(CircuitState, state);
        QFETCH(char, mark);
        QFETCH(std::string, expected);
        DecimalMark = mark;
        QCOMPARE(ResultsAnnouncement(state), expected);
        const std::string description = DescribePlot(state, PlotOutcome::Complete);
        // The description must contain exactly the strings that AmplitudeText and PhaseText
        // produce, so the plot text and the result boxes cannot disagree.
        QVERIFY(description.find("ampiezza " + AmplitudeText(state.Ymax) + ", ") !=
                std::string::npos);
        QVERIFY(description.find("ritardo di fase " + PhaseText(state.PhiDeg) + " gradi.") !=
                std::string::npos);
    }
};

QTEST_MAIN(PlotDescriptionTest)
#include "PlotDescriptionTest.moc"
