// The windows at another scale factor (QT_SCALE_FACTOR) keep their layout's proportions: every
// text box and button keeps its place and size in device-independent pixels, the labels move by
// no more than their captions' rounding, no label comes to cover a control it left clear at
// 100 %, and the windows, plot included, are drawn as a whole at the larger size. The plot is
// drawn in device pixels: at every factor, whole or fractional, its lines are of one width and
// only its four colours appear inside its frame.
//
// The run at scale 1 records the layout in the file RISONANZA_LAYOUT_RECORD names; the runs at
// other scales compare with the file RISONANZA_LAYOUT_BASELINE names.
#include "app/Application.h"
#include "app/windows/Unit1.h"
#include "app/windows/Unit2.h"
#include "base/FloatEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QtMath>

namespace {

using Layout = QMap<QString, QRect>;

// Every control of both windows, and the windows' own sizes, by name.
Layout Measure() {
    Layout layout;
    for (QWidget* control :
         Form1->Label1->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        layout.insert(control->objectName(), control->geometry());
    layout.insert("Form2.Button1", Form2->Button1->geometry());
    layout.insert("Form1", QRect(QPoint(), Form1->frameGeometry().size()));
    layout.insert("Form2", QRect(QPoint(), Form2->frameGeometry().size()));
    return layout;
}

bool IsLabel(const QString& name) {
    return name.startsWith("Label");
}

QByteArray Serialise(const Layout& layout) {
    QByteArray text;
    for (auto it = layout.begin(); it != layout.end(); ++it) {
        const QRect& r = it.value();
        text += QStringLiteral("%1 %2 %3 %4 %5\n")
                    .arg(it.key())
                    .arg(r.x())
                    .arg(r.y())
                    .arg(r.width())
                    .arg(r.height())
                    .toUtf8();
    }
    return text;
}

Layout Parse(const QByteArray& text) {
    Layout layout;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 5)
            layout.insert(QString::fromUtf8(f[0]),
                          QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()));
    }
    return layout;
}

constexpr QRgb kBlue = qRgb(0, 0, 255), kWhite = qRgb(255, 255, 255), kNavy = qRgb(0, 0, 128),
               kRed = qRgb(255, 0, 0);

// The length of the run of `colour` from (x, y) on, stepping by (dx, dy).
int RunFrom(const QImage& image, int x, int y, int dx, int dy, QRgb colour) {
    int length = 0;
    while (image.valid(x, y) && image.pixel(x, y) == colour) {
        ++length;
        x += dx;
        y += dy;
    }
    return length;
}

bool AllRed(const QImage& image, int x, int y, int size) {
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i)
            if (!image.valid(x + i, y + j) || image.pixel(x + i, y + j) != kRed)
                return false;
    return true;
}

} // namespace

class ScalingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        InitFloatingPointEnvironment();
        StartApplication(*qApp);
        Form1 = new TForm1(TheProgram());
        Form2 = new TForm2(TheProgram(), Form1);
        Form2->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        Form1->BringToFront();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
    }

    void cleanupTestCase() { DestroyWindows(); }

    void layoutKeepsProportions() {
        const double scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
        QCOMPARE(Form1->devicePixelRatio(), scale);
        const Layout layout = Measure();

        if (scale == 1) {
            QFile record(qEnvironmentVariable("RISONANZA_LAYOUT_RECORD"));
            QVERIFY2(record.open(QIODevice::WriteOnly), "RISONANZA_LAYOUT_RECORD not writable");
            record.write(Serialise(layout));
            return;
        }

        QFile baseline(qEnvironmentVariable("RISONANZA_LAYOUT_BASELINE"));
        QVERIFY2(baseline.open(QIODevice::ReadOnly), "no layout recorded at scale 1");
        const Layout atOne = Parse(baseline.readAll());
        QCOMPARE(layout.keys(), atOne.keys());
        for (const QString& name : layout.keys()) {
            const QRect now = layout[name];
            const QRect was = atOne[name];
            if (IsLabel(name)) {
                // A caption's width is measured in device pixels and rounded back.
                QCOMPARE(now.topLeft(), was.topLeft());
                QVERIFY2(qAbs(now.width() - was.width()) <= 1 &&
                             qAbs(now.height() - was.height()) <= 1,
                         qPrintable(QStringLiteral("%1: %2x%3, at scale 1 %4x%5")
                                        .arg(name)
                                        .arg(now.width())
                                        .arg(now.height())
                                        .arg(was.width())
                                        .arg(was.height())));
            } else {
                QCOMPARE(now, was);
            }
        }
        for (const QString& label : layout.keys()) {
            if (!IsLabel(label))
                continue;
            for (const char* control : {"Edit1", "Edit2", "Edit3", "Edit4", "Button1", "Button2"}) {
                QVERIFY2(layout[label].intersects(layout[control]) ==
                             atOne[label].intersects(atOne[control]),
                         qPrintable(label + " and " + QLatin1String(control)));
            }
        }
    }

    // Drawn at the scale: the picture is larger by the factor, with each text box where the
    // layout puts it, scaled, and the background around them.
    void drawnScaled() {
        const qreal scale = Form1->devicePixelRatio();
        const QImage shown = Form1->grab().toImage();
        QCOMPARE(shown.size(), (QSizeF(Form1->size()) * scale).toSize());
        const QColor background = Form1->Label1->parentWidget()->palette().color(QPalette::Window);
        QCOMPARE(shown.pixel((QPointF(8, 300) * scale).toPoint()), background.rgb());
        for (QLineEdit* edit : {Form1->Edit1, Form1->Edit2, Form1->Edit4}) {
            const QPoint centre = edit->mapTo(Form1, edit->rect().center());
            QCOMPARE(shown.pixel((QPointF(centre) * scale).toPoint()),
                     edit->palette().color(QPalette::Base).rgb());
        }
    }

    // The plot too: its blue frame stands where the layout at 100 % puts it, scaled, not where
    // its own pixels would fall if they were taken for device pixels.
    void plotDrawnScaled() {
        Form1->Edit1->setText("1");
        Form1->Edit2->setText("8");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const qreal scale = Form2->devicePixelRatio();
        const QImage shown = Form2->grab().toImage();
        const QSize client = Form1->ClientSize();
        for (const QPoint& onFrame : {QPoint(98, 200), QPoint(client.width() - 59, 200),
                                      QPoint(300, 38), QPoint(300, client.height() - 39)})
            QCOMPARE(shown.pixel((QPointF(onFrame) * scale).toPoint()), qRgb(0, 0, 255));
    }

    // Crisp at any factor: the frame's four sides and both axes are one pen wide all along, the
    // pen being the factor rounded down to whole device pixels; the curve is that pen's square
    // swept along it, nowhere two pens thick; and no blended colour appears inside the frame.
    void plotCrisp() {
        Form1->Edit1->setText("1");
        Form1->Edit2->setText("8");
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
        const qreal scale = Form2->devicePixelRatio();
        const int pen = qMax(1, qFloor(scale));
        const QImage shown =
            Form2->findChild<QScrollArea*>()->viewport()->grab().toImage().convertToFormat(
                QImage::Format_RGB32);

        // The frame's outer edges, found from a row and a column well inside the box.
        const QSize client = Form1->ClientSize();
        const int midX = qRound(300 * scale), midY = qRound(100 * scale);
        int left = 0, right = shown.width() - 1, top = 0, bottom = shown.height() - 1;
        while (left < shown.width() && shown.pixel(left, midY) != kBlue)
            ++left;
        while (right >= 0 && shown.pixel(right, midY) != kBlue)
            --right;
        while (top < shown.height() && shown.pixel(midX, top) != kBlue)
            ++top;
        while (bottom >= 0 && shown.pixel(midX, bottom) != kBlue)
            --bottom;
        QVERIFY(qAbs(left - 98 * scale) < 1 && qAbs(top - 38 * scale) < 1);
        QVERIFY(qAbs(right - ((client.width() - 59) * scale + pen - 1)) < 1);
        QVERIFY(qAbs(bottom - ((client.height() - 39) * scale + pen - 1)) < 1);

        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                const QRgb c = shown.pixel(x, y);
                QVERIFY2(
                    c == kBlue || c == kWhite || c == kNavy || c == kRed,
                    qPrintable(QStringLiteral("colour %1 at %2,%3").arg(c, 8, 16).arg(x).arg(y)));
            }
        for (int y = top + pen; y <= bottom - pen; ++y) {
            QCOMPARE(RunFrom(shown, left, y, 1, 0, kBlue), pen);
            QCOMPARE(RunFrom(shown, right, y, -1, 0, kBlue), pen);
        }
        for (int x = left + pen; x <= right - pen; ++x) {
            QCOMPARE(RunFrom(shown, x, top, 0, 1, kBlue), pen);
            QCOMPARE(RunFrom(shown, x, bottom, 0, -1, kBlue), pen);
        }

        // The axes, wherever the curve leaves them uncovered: the time axis just inside the
        // left side (after one white logical column), the current axis across the middle.
        int timeAxisRows = 0, currentAxisColumns = 0;
        for (int y = top + pen; y <= bottom - pen; ++y) {
            int x = left + pen;
            while (shown.pixel(x, y) == kWhite)
                ++x;
            if (shown.pixel(x, y) != kNavy || RunFrom(shown, x - 1, y, 1, 0, kWhite) == 0)
                continue;
            const int navy = RunFrom(shown, x, y, 1, 0, kNavy);
            if (shown.pixel(x + navy, y) == kRed)
                continue;
            QCOMPARE(navy, pen);
            ++timeAxisRows;
        }
        for (int x = left + pen; x <= right - pen; ++x) {
            int y = (top + bottom) / 2 - 2 * pen;
            while (y < bottom && shown.pixel(x, y) == kWhite)
                ++y;
            if (shown.pixel(x, y) != kNavy)
                continue;
            const int navy = RunFrom(shown, x, y, 0, 1, kNavy);
            if (shown.pixel(x, y + navy) == kRed || shown.pixel(x, y - 1) == kRed)
                continue;
            QCOMPARE(navy, pen);
            ++currentAxisColumns;
        }
        QVERIFY(timeAxisRows > (bottom - top) / 2);
        QVERIFY(currentAxisColumns > (right - left) / 2);

        // The curve: every red pixel lies in a whole pen square, and no square twice as wide is
        // red.
        int red = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                if (shown.pixel(x, y) != kRed)
                    continue;
                ++red;
                bool inSquare = false;
                for (int j = 0; j < pen && !inSquare; ++j)
                    for (int i = 0; i < pen && !inSquare; ++i)
                        inSquare = AllRed(shown, x - i, y - j, pen);
                QVERIFY2(inSquare, qPrintable(QStringLiteral("thin red at %1,%2").arg(x).arg(y)));
                QVERIFY2(!AllRed(shown, x, y, 2 * pen),
                         qPrintable(QStringLiteral("thick red at %1,%2").arg(x).arg(y)));
            }
        QVERIFY(red > (right - left) * pen);
    }
};

QTEST_MAIN(ScalingTest)
#include "ScalingTest.moc"
