// The surface's primitives, pixel by pixel: lines leave out their end pixel in every direction,
// rectangles leave out their right and bottom edges, and everything clips.
#include "plot/Surface.h"

#include <QTest>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <utility>

namespace {

using Pixels = std::set<std::pair<int, int>>;

constexpr Color kPen = 0xFF112233;
constexpr Color kBrush = 0xFF445566;

Pixels PixelsOf(const Surface& s, Color color) {
    Pixels found;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if (s.Pixel(x, y) == color)
                found.insert({x, y});
    return found;
}

// "x,y x,y ..." as a pixel set.
Pixels Parse(const QString& text) {
    Pixels parsed;
    for (const QString& point : text.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = point.split(',');
        parsed.insert({xy[0].toInt(), xy[1].toInt()});
    }
    return parsed;
}

Pixels Line(int x0, int y0, int x1, int y1, int size = 64) {
    Surface s(size, size);
    s.SetPenColor(kPen);
    s.MoveTo(x0, y0);
    s.LineTo(x1, y1);
    return PixelsOf(s, kPen);
}

} // namespace

class SurfaceTest : public QObject {
    Q_OBJECT

private slots:
    void startsTransparent() {
        const Surface s(3, 2);
        QCOMPARE(s.Width(), 3);
        QCOMPARE(s.Height(), 2);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(s.Pixel(x, y), Color{0});
    }

    void line_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QString>("pixels");
        // One row per octant, each way round.
        QTest::newRow("east-south-east")
            << QPoint(10, 10) << QPoint(15, 12) << "10,10 11,10 12,11 13,11 14,12";
        QTest::newRow("west-north-west")
            << QPoint(15, 12) << QPoint(10, 10) << "15,12 14,12 13,11 12,11 11,10";
        QTest::newRow("south-south-east")
            << QPoint(10, 10) << QPoint(12, 15) << "10,10 10,11 11,12 11,13 12,14";
        QTest::newRow("north-north-west")
            << QPoint(12, 15) << QPoint(10, 10) << "12,15 12,14 11,13 11,12 10,11";
        QTest::newRow("east-north-east")
            << QPoint(10, 10) << QPoint(15, 8) << "10,10 11,10 12,9 13,9 14,8";
        QTest::newRow("west-south-west")
            << QPoint(15, 8) << QPoint(10, 10) << "15,8 14,8 13,9 12,9 11,10";
        QTest::newRow("north-north-east")
            << QPoint(10, 10) << QPoint(12, 5) << "10,10 10,9 11,8 11,7 12,6";
        QTest::newRow("south-south-west")
            << QPoint(12, 5) << QPoint(10, 10) << "12,5 12,6 11,7 11,8 10,9";
        // Halves: (0,0)-(4,1) is exact at x = 2 only.
        QTest::newRow("shallow half, rising x")
            << QPoint(0, 0) << QPoint(4, 1) << "0,0 1,0 2,0 3,1";
        QTest::newRow("shallow half, falling x")
            << QPoint(4, 1) << QPoint(0, 0) << "4,1 3,1 2,0 1,0";
        QTest::newRow("horizontal east") << QPoint(3, 7) << QPoint(7, 7) << "3,7 4,7 5,7 6,7";
        QTest::newRow("horizontal west") << QPoint(7, 7) << QPoint(3, 7) << "7,7 6,7 5,7 4,7";
        QTest::newRow("vertical south") << QPoint(7, 3) << QPoint(7, 6) << "7,3 7,4 7,5";
        QTest::newRow("vertical north") << QPoint(7, 6) << QPoint(7, 3) << "7,6 7,5 7,4";
        QTest::newRow("diagonal") << QPoint(2, 5) << QPoint(5, 2) << "2,5 3,4 4,3";
        QTest::newRow("one pixel") << QPoint(2, 2) << QPoint(3, 2) << "2,2";
        QTest::newRow("zero length") << QPoint(2, 2) << QPoint(2, 2) << "";
        // The walk starts two steps in, where the minor offset has already grown.
        QTest::newRow("starting off the surface") << QPoint(-2, 0) << QPoint(3, 2) << "0,1 1,1 2,2";
    }

    void line() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QString, pixels);
        QCOMPARE(Line(from.x(), from.y(), to.x(), to.y()), Parse(pixels));
    }

    // Over random segments: one pixel per step of the longer axis, the start drawn and the end
    // left out, each pixel within half a pixel of the true line, and the same pixels whichever
    // way the segment is drawn.
    void randomSegments() {
        std::mt19937 random(12345);
        std::uniform_int_distribution<int> coordinate(0, 40);
        for (int n = 0; n < 2000; ++n) {
            const int x0 = coordinate(random), y0 = coordinate(random);
            const int x1 = coordinate(random), y1 = coordinate(random);
            const Pixels forward = Line(x0, y0, x1, y1);
            const Pixels backward = Line(x1, y1, x0, y0);
            const int dx = x1 - x0, dy = y1 - y0;
            const int length = std::max(std::abs(dx), std::abs(dy));
            QCOMPARE(int(forward.size()), length);
            if (length == 0)
                continue;
            QVERIFY(forward.count({x0, y0}) && !forward.count({x1, y1}));
            Pixels both = forward;
            both.insert({x1, y1});
            Pixels bothBack = backward;
            bothBack.insert({x0, y0});
            QCOMPARE(both, bothBack);
            for (const auto& [x, y] : forward) {
                // Distance along the shorter axis, times `length`, from the exact line.
                const bool xMajor = std::abs(dx) >= std::abs(dy);
                const int along = xMajor ? x - x0 : y - y0, across = xMajor ? y - y0 : x - x0;
                const int run = xMajor ? dx : dy, rise = xMajor ? dy : dx;
                const long offBy = long(across) * run - long(along) * rise; // over run
                QVERIFY2(2 * std::abs(offBy) <= std::abs(run),
                         qPrintable(QString("%1,%2 on %3,%4-%5,%6")
                                        .arg(x)
                                        .arg(y)
                                        .arg(x0)
                                        .arg(y0)
                                        .arg(x1)
                                        .arg(y1)));
            }
        }
    }

    // Clipping changes no pixel: a segment running far off the surface draws what the same
    // segment shifted onto a larger surface draws there.
    void clippedLineMatchesUnclipped() {
        std::mt19937 random(777);
        std::uniform_int_distribution<int> coordinate(-60, 100);
        for (int n = 0; n < 300; ++n) {
            const int x0 = coordinate(random), y0 = coordinate(random);
            const int x1 = coordinate(random), y1 = coordinate(random);
            Pixels expected;
            for (const auto& [x, y] : Line(x0 + 60, y0 + 60, x1 + 60, y1 + 60, 200))
                if (x >= 60 && x < 100 && y >= 60 && y < 100)
                    expected.insert({x - 60, y - 60});
            QCOMPARE(Line(x0, y0, x1, y1, 40), expected);
        }
    }

    // Coordinates at the ends of the 32-bit range neither overflow nor walk the whole segment.
    void extremeCoordinates() {
        constexpr int kMin = std::numeric_limits<std::int32_t>::min();
        constexpr int kMax = std::numeric_limits<std::int32_t>::max();
        Pixels row, diagonal;
        for (int x = 0; x < 8; ++x) {
            row.insert({x, 3});
            diagonal.insert({x, x});
        }
        QCOMPARE(Line(kMin, 3, kMax, 3, 8), row);
        QCOMPARE(Line(kMax, 3, kMin, 3, 8), row);
        QCOMPARE(Line(kMin, kMin, kMax, kMax, 8), diagonal);
        QCOMPARE(Line(kMax, kMax, kMin, kMin, 8), diagonal);
    }

    void lineToMovesTheCurrentPoint() {
        Surface s(8, 8);
        s.SetPenColor(kPen);
        s.MoveTo(1, 1);
        s.LineTo(3, 1);
        s.LineTo(3, 3);
        s.Rectangle(5, 5, 7, 7); // leaves the current point alone
        s.LineTo(1, 3);
        QCOMPARE(PixelsOf(s, kPen), Parse("1,1 2,1 3,1 3,2 3,3 2,3 5,5 6,5 5,6 6,6"));
    }

    void rectangle_data() {
        QTest::addColumn<QPoint>("corner1");
        QTest::addColumn<QPoint>("corner2");
        // Columns and rows drawn, inclusive; none when the second lies before the first.
        QTest::addColumn<QPoint>("coveredFrom");
        QTest::addColumn<QPoint>("coveredTo");
        constexpr int kMin = std::numeric_limits<std::int32_t>::min();
        constexpr int kMax = std::numeric_limits<std::int32_t>::max();
        const QPoint none(1, 1), noneTo(0, 0);
        QTest::newRow("plain") << QPoint(2, 3) << QPoint(7, 9) << QPoint(2, 3) << QPoint(6, 8);
        QTest::newRow("corners swapped")
            << QPoint(7, 9) << QPoint(2, 3) << QPoint(2, 3) << QPoint(6, 8);
        QTest::newRow("x swapped only")
            << QPoint(7, 3) << QPoint(2, 9) << QPoint(2, 3) << QPoint(6, 8);
        QTest::newRow("two by two, no inside")
            << QPoint(4, 4) << QPoint(6, 6) << QPoint(4, 4) << QPoint(5, 5);
        QTest::newRow("one column") << QPoint(4, 2) << QPoint(5, 8) << QPoint(4, 2) << QPoint(4, 7);
        QTest::newRow("zero width") << QPoint(4, 2) << QPoint(4, 8) << none << noneTo;
        QTest::newRow("zero height") << QPoint(1, 5) << QPoint(9, 5) << none << noneTo;
        // The outline lies off the surface: only the fill shows.
        QTest::newRow("over every edge")
            << QPoint(-3, -3) << QPoint(20, 20) << QPoint(-3, -3) << QPoint(19, 19);
        QTest::newRow("ends of the 32-bit range")
            << QPoint(kMin, 2) << QPoint(kMax, 6) << QPoint(kMin, 2) << QPoint(kMax - 1, 5);
    }

    void rectangle() {
        QFETCH(QPoint, corner1);
        QFETCH(QPoint, corner2);
        QFETCH(QPoint, coveredFrom);
        QFETCH(QPoint, coveredTo);
        Surface s(12, 12);
        s.SetPenColor(kPen);
        s.SetBrushColor(kBrush);
        s.Rectangle(corner1.x(), corner1.y(), corner2.x(), corner2.y());
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 12; ++x) {
                const bool inside = x >= coveredFrom.x() && x <= coveredTo.x() &&
                                    y >= coveredFrom.y() && y <= coveredTo.y();
                const bool edge = inside && (x == coveredFrom.x() || x == coveredTo.x() ||
                                             y == coveredFrom.y() || y == coveredTo.y());
                const Color expected = edge ? kPen : inside ? kBrush : 0;
                QVERIFY2(s.Pixel(x, y) == expected, qPrintable(QString("at %1,%2").arg(x).arg(y)));
            }
        }
    }

    void resizeKeepsTheOverlap() {
        Surface s(4, 3);
        s.SetBrushColor(kBrush);
        s.SetPenColor(kPen);
        s.Rectangle(0, 0, 4, 3);
        s.Resize(6, 2);
        QCOMPARE(s.Width(), 6);
        QCOMPARE(s.Height(), 2);
        QCOMPARE(PixelsOf(s, kPen), Parse("0,0 1,0 2,0 3,0 0,1 3,1"));
        QCOMPARE(PixelsOf(s, kBrush), Parse("1,1 2,1"));
        QCOMPARE(PixelsOf(s, 0), Parse("4,0 5,0 4,1 5,1"));
    }

    // At a whole scale factor n, a rectangle and lines along the axes, either way round, are
    // their pixels at scale 1 made n times larger: the pen is n wide and the left-out end
    // pixel stays out as a whole.
    void wholeScaleEnlarges_data() {
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("shape");
        for (int scale : {2, 3})
            for (const char* shape : {"rectangle", "east", "west", "south", "north"})
                QTest::addRow("%s at %d", shape, scale) << scale << QString(shape);
    }

    void wholeScaleEnlarges() {
        QFETCH(int, scale);
        QFETCH(QString, shape);
        const auto draw = [&](Surface& s) {
            s.SetBrushColor(kBrush);
            s.SetPenColor(kPen);
            if (shape == "rectangle") {
                s.Rectangle(2, 3, 9, 8);
                return;
            }
            const QPoint from = shape == "east"    ? QPoint(2, 4)
                                : shape == "west"  ? QPoint(9, 4)
                                : shape == "south" ? QPoint(4, 2)
                                                   : QPoint(4, 9);
            const QPoint to = shape == "east"    ? QPoint(9, 4)
                              : shape == "west"  ? QPoint(2, 4)
                              : shape == "south" ? QPoint(4, 9)
                                                 : QPoint(4, 2);
            s.MoveTo(from.x(), from.y());
            s.LineTo(to.x(), to.y());
        };
        Surface one(12, 12), scaled(12 * scale, 12 * scale);
        scaled.SetScale(scale);
        QCOMPARE(scaled.PenWidth(), scale);
        draw(one);
        draw(scaled);
        for (int y = 0; y < scaled.Height(); ++y)
            for (int x = 0; x < scaled.Width(); ++x)
                QCOMPARE(scaled.Pixel(x, y), one.Pixel(x / scale, y / scale));
    }

    // A fractional scale gives a pen of its whole part, and a new scale starts a blank surface.
    void penAndRescale() {
        Surface s(40, 40);
        s.SetScale(1.75);
        QCOMPARE(s.PenWidth(), 1);
        s.SetPenColor(kPen);
        s.MoveTo(0, 0);
        s.LineTo(10, 0);
        QCOMPARE(PixelsOf(s, kPen).size(), std::size_t{18}); // device columns 0 to round(17.5) - 1
        s.SetScale(2.5);
        QCOMPARE(s.PenWidth(), 2);
        QVERIFY(PixelsOf(s, kPen).empty());
    }
};

QTEST_GUILESS_MAIN(SurfaceTest)
#include "SurfaceTest.moc"
