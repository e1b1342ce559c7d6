// The plot on a surface the size of the main window's client area at its design size: frame,
// fill, axes and curve for the worked examples, the guards, the 0/0 failure, and redrawing.
#include "plot/PlotDrawing.h"
#include "base/Failures.h"
#include "base/FloatEnvironment.h"
#include "calc/Circuit.h"
#include "plot/PlotColors.h"
#include "tests/support/SolvedCircuit.h"

#include <QTest>
#include <optional>

namespace {

// The main window's client area at its design size; every expected pixel derives from these.
constexpr int W = 755, H = 444;
constexpr int kLeft = 100, kTop = 40, kRight = W - 60, kBottom = H - 40;
constexpr int kMiddle = (kTop + kBottom) / 2;

// A hand-made state: times 0 to 300, every current `y`.
CircuitState Flat(Real y) {
    CircuitState s;
    s.Tmax = 300;
    for (int i = 0; i < kSampleCount; ++i) {
        s.T[i] = i;
        s.Y[i] = y;
    }
    s.Ymin = s.Ymax = y;
    return s;
}

Surface Drawn(const CircuitState& s) {
    Surface surface(W, H);
    DrawPlot(surface, W, H, s);
    return surface;
}

// Pixels of `color` in columns x1 to x2 and rows y1 to y2, inclusive.
int Count(const Surface& s, Color color, int x1, int y1, int x2, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            n += s.Pixel(x, y) == color;
    return n;
}

int CountAll(const Surface& s, Color color) {
    return Count(s, color, 0, 0, s.Width() - 1, s.Height() - 1);
}

// The time axis: column `left` from the top row down to, not including, the bottom row. The
// curve, drawn later, may cover some of it.
void VerifyTimeAxis(const Surface& s) {
    QCOMPARE(Count(s, clNavy, kLeft, kTop, kLeft, kBottom - 1) +
                 Count(s, clRed, kLeft, kTop, kLeft, kBottom - 1),
             kBottom - kTop);
}

// Half-waves of the curve: runs of columns whose red pixels all lie on one side of the middle
// row; columns touching it belong to neither side.
int HalfWaves(const Surface& s) {
    int runs = 0, side = 0;
    for (int x = kLeft; x <= kRight; ++x) {
        bool above = false, below = false;
        for (int y = kTop; y <= kBottom; ++y) {
            if (s.Pixel(x, y) == clRed) {
                above |= y < kMiddle;
                below |= y > kMiddle;
            }
        }
        const int here = above && !below ? 1 : below && !above ? -1 : 0;
        if (here != 0 && here != side) {
            ++runs;
            side = here;
        }
    }
    return runs;
}

bool SamePixels(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                return false;
    return true;
}

} // namespace

class PlotDrawingTest : public QObject {
    Q_OBJECT

private slots:
    void init() { InitFloatingPointEnvironment(); }

    // Resonance at L = 1, p = 8: eight periods filling the box, both axes.
    void resonance() {
        const Surface s = Drawn(Solved(1, 8));

        // Frame: columns 98 and W − 59, rows 38 and H − 39; transparent beyond it.
        const int frameLeft = kLeft - 2, frameTop = kTop - 2;
        const int frameRight = kRight + 1, frameBottom = kBottom + 1;
        const int frameWidth = frameRight - frameLeft + 1, frameHeight = frameBottom - frameTop + 1;
        QCOMPARE(Count(s, clBlue, frameLeft, frameTop, frameRight, frameTop), frameWidth);
        QCOMPARE(Count(s, clBlue, frameLeft, frameBottom, frameRight, frameBottom), frameWidth);
        QCOMPARE(Count(s, clBlue, frameLeft, frameTop, frameLeft, frameBottom), frameHeight);
        QCOMPARE(Count(s, clBlue, frameRight, frameTop, frameRight, frameBottom), frameHeight);
        QCOMPARE(CountAll(s, clBlue), 2 * frameWidth + 2 * (frameHeight - 2));
        QCOMPARE(CountAll(s, 0), W * H - frameWidth * frameHeight);

        // Inside the frame only white, the axes and the curve; the curve stays in the box.
        const int insideArea = (frameWidth - 2) * (frameHeight - 2);
        QCOMPARE(Count(s, clWhite, frameLeft + 1, frameTop + 1, frameRight - 1, frameBottom - 1),
                 insideArea - CountAll(s, clNavy) - CountAll(s, clRed));
        QCOMPARE(Count(s, clRed, kLeft, kTop, kRight, kBottom), CountAll(s, clRed));

        // Time axis at x = 100; current axis along the middle row up to, not including, the
        // right edge; no other navy.
        VerifyTimeAxis(s);
        QCOMPARE(Count(s, clNavy, kLeft + 1, kMiddle, kRight - 1, kMiddle) +
                     Count(s, clRed, kLeft + 1, kMiddle, kRight - 1, kMiddle),
                 kRight - kLeft - 1);
        QCOMPARE(CountAll(s, clNavy), Count(s, clNavy, kLeft, kTop, kLeft, kBottom) +
                                          Count(s, clNavy, kLeft + 1, kMiddle, kRight, kMiddle));

        // The curve reaches the top and bottom rows of the box, and makes 8 periods.
        QVERIFY(Count(s, clRed, kLeft, kTop, kRight, kTop) > 0);
        QVERIFY(Count(s, clRed, kLeft, kBottom, kRight, kBottom) > 0);
        QCOMPARE(HalfWaves(s), 16);
    }

    // p < 0 puts the time window before zero: no time axis, the curve still spans the box.
    void negativeFrequency() {
        const CircuitState state = Solved(1, -8);
        QVERIFY(state.Tmax < 0);
        const Surface s = Drawn(state);
        int navyRows = 0;
        for (int y = 0; y < H; ++y)
            navyRows += Count(s, clNavy, 0, y, W - 1, y) > 0;
        QCOMPARE(navyRows, 1); // the current axis alone
        QVERIFY(Count(s, clNavy, kLeft, kTop, kLeft, kBottom) <= 1);
        QVERIFY(Count(s, clRed, kLeft, kTop, kLeft, kBottom) > 0);
        QVERIFY(Count(s, clRed, kRight - 1, kTop, kRight, kBottom) > 0);
        QVERIFY(Count(s, clRed, kLeft, kTop, kRight, kTop) > 0);
        QVERIFY(Count(s, clRed, kLeft, kBottom, kRight, kBottom) > 0);
    }

    // p = 300 samples once per period: every sample is about 0.0334, positive, so no current
    // axis; the extremes differ only by rounding, and that noise fills the box's full height.
    void onePeriodPerSample() {
        const CircuitState state = Solved(1, 300);
        QVERIFY(state.Ymin > 0.0333L && state.Ymax < 0.0334L && state.Ymax > state.Ymin);
        const Surface s = Drawn(state);
        VerifyTimeAxis(s);
        QCOMPARE(CountAll(s, clNavy), Count(s, clNavy, kLeft, kTop, kLeft, kBottom));
        QVERIFY(Count(s, clRed, kLeft, kBottom, kRight, kBottom) > 0);
        // The largest sample is the last one, the left-out end of the last segment: the curve
        // climbs to the row below the top, and the top-right corner of the box stays white.
        QVERIFY(state.Y[kSampleCount - 1] == state.Ymax);
        QCOMPARE(Count(s, clRed, kLeft, kTop, kRight, kTop), 0);
        QCOMPARE(s.Pixel(kRight, kTop), clWhite);
        QVERIFY(Count(s, clRed, kRight - 2, kTop + 1, kRight, kTop + 1) > 0);
    }

    // Equal extremes draw no curve; away from zero there is no current axis either.
    void equalExtremes_data() {
        QTest::addColumn<double>("y");
        QTest::newRow("positive") << 5.0;
        QTest::newRow("negative") << -3.0;
    }

    void equalExtremes() {
        QFETCH(double, y);
        const Surface s = Drawn(Flat(y));
        QCOMPARE(CountAll(s, clRed), 0);
        QCOMPARE(CountAll(s, clNavy), kBottom - kTop);
        QCOMPARE(Count(s, clNavy, kLeft, kTop, kLeft, kBottom - 1), kBottom - kTop);
    }

    // Every sample exactly 0: the current axis maps 0 over an empty range, 0/0. The frame, fill
    // and time axis drawn before stay; nothing after is drawn.
    void allSamplesZero() {
        // At resonance with p = 2^70 the sine is 0 at t = 0 and taken as 0 beyond 2^63.
        const CircuitState state = Solved(0x1p-134L, 0x1p70L);
        QVERIFY(state.Ymin == 0 && state.Ymax == 0);
        Surface s(W, H);
        std::optional<QString> message;
        try {
            DrawPlot(s, W, H, state);
        } catch (const EInvalidOp& e) {
            message = e.what();
        }
        QCOMPARE(message, QString("Invalid floating point operation"));
        QCOMPARE(s.Pixel(kLeft - 2, kTop - 2), clBlue);
        QCOMPARE(s.Pixel(kRight + 1, kBottom + 1), clBlue);
        QCOMPARE(s.Pixel(kLeft + 1, kTop), clWhite);
        QCOMPARE(CountAll(s, clNavy), kBottom - kTop);
        QCOMPARE(Count(s, clNavy, kLeft, kTop, kLeft, kBottom - 1), kBottom - kTop);
        QCOMPARE(CountAll(s, clRed), 0);
    }

    // A second plot leaves exactly what it alone would draw: the first one's axes and curve all
    // lay inside the fill.
    void redrawErasesThePrevious() {
        Surface s(W, H);
        DrawPlot(s, W, H, Solved(1, 8));
        DrawPlot(s, W, H, Solved(1, 300));
        QVERIFY(SamePixels(s, Drawn(Solved(1, 300))));
    }

    // A surface smaller than the main window's client area shows the top-left part of the plot.
    void clippedToTheSurface() {
        const CircuitState state = Solved(0.5, 2);
        const Surface whole = Drawn(state);
        Surface part(400, 200);
        DrawPlot(part, W, H, state);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                QCOMPARE(part.Pixel(x, y), whole.Pixel(x, y));
    }
};

QTEST_GUILESS_MAIN(PlotDrawingTest)
#include "PlotDrawingTest.moc"
