#include "app/windows/Unit2.h"

#include "app/controls/AccessibleGraphic.h"
#include "app/desktop/OwnedWindow.h"
#include "app/desktop/WaylandWindows.h"
#include "app/failure/FailureReport.h"
#include "app/windows/DesignFont.h"
#include "plot/PlotDescription.h"
#include "plot/PlotDrawing.h"
#include "ui_Unit2.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtMath>

TForm2* Form2 = nullptr;

namespace {

// The outer frame's designed place and size, title bar and borders included.
constexpr QPoint kDesignedPosition(42, 525);
constexpr QSize kOuterSize(833, 579);

} // namespace

TForm2::TForm2(TForm* owner)
    // A window of its own beside the main window, with no task-bar entry of its own; it goes
    // when the main window is minimized (TForm1).
    : TForm(owner, Qt::Window, kDesignedPosition, kOuterSize), mainWindow(owner),
      ui(std::make_unique<Ui::TForm2>()) {
    ui->setupUi(this);
    ScrollBox = ui->ScrollBox;
    Client = ui->Client;
    Button1 = ui->Button1;

    setFont(DesignFont(19));
    Button1->setFont(DesignFont(19));
    ApplyDesktopColors();

    // The plot is painted on the viewport, which stays put while the button scrolls; the
    // client widget over it is transparent.
    QWidget* viewport = ScrollBox->viewport();
    viewport->setBackgroundRole(QPalette::Highlight); // follows the desktop's scheme
    viewport->setAutoFillBackground(true);
    viewport->installEventFilter(this);
    Client->setAutoFillBackground(false);
    MakeAccessibleGraphic(viewport, QStringLiteral("Grafico della corrente"));

    // Scroll bars appear once the client area is smaller than the button's extent; neither
    // follows its thumb while dragged.
    const QRect extent = Button1->geometry();
    Client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    ScrollBox->setMinimumSize(1, 1); // the window may be made smaller than its scroll bars
    ScrollBox->horizontalScrollBar()->setTracking(false);
    ScrollBox->verticalScrollBar()->setTracking(false);

    connect(Button1, &QPushButton::clicked, this,
            [this] { Guarded([this] { Button1Click(Button1); }); });

    PlaceOnScreen();
    ShowAsOwnToplevelOnWayland(this);
}

TForm2::~TForm2() = default;

void TForm2::setVisible(bool visible) {
    if (visible && !isVisible())
        KeepOffTaskbarBeforeShow(this);
    QWidget::setVisible(visible);
    if (!visible)
        DescribeGraphic(ScrollBox->viewport(), QString()); // nothing shown, nothing told
}

void TForm2::ShowAndBringToFront() {
    BringToFront();
}

void TForm2::DrawPlotOnSurface(std::int32_t W, std::int32_t H, const CircuitState& state) {
    QWidget* viewport = ScrollBox->viewport();
    // Shown whether the drawing completes or fails part-way.
    struct RepaintOnExit {
        QWidget* widget;
        ~RepaintOnExit() { widget->update(); }
    } repaint{viewport};
    // Drawn in device pixels, so a fractional scale gives crisp lines of one width, not a
    // picture stretched afterwards.
    const qreal scale = viewport->devicePixelRatio();
    surface.SetScale(scale);
    surface.Resize(qCeil(viewport->width() * scale), qCeil(viewport->height() * scale));
    // Told as incomplete until the drawing has run to its end.
    Describe(state, PlotOutcome::Interrupted);
    DrawPlot(surface, W, H, state);
    Describe(state, PlotOutcome::Complete);
}

void TForm2::Describe(const CircuitState& state, PlotOutcome outcome) {
    DescribeGraphic(ScrollBox->viewport(), QString::fromStdString(DescribePlot(state, outcome)));
}

void TForm2::Button1Click(QObject*) {
    ClearPlot();
    hide();
    mainWindow->BringToFront();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, and a hidden window keeps no plot.
    ClearPlot();
    QWidget::closeEvent(event);
}

void TForm2::ClearPlot() {
    surface.Clear();
    ScrollBox->viewport()->update();
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ScrollBox->viewport() && event->type() == QEvent::Paint && surface.Width() > 0) {
        // Opaque colors and transparent zero read the same premultiplied or not.
        QImage image(reinterpret_cast<const uchar*>(surface.Bits()), surface.Width(),
                     surface.Height(), surface.Width() * 4, QImage::Format_ARGB32_Premultiplied);
        // One surface pixel to one device pixel; the paint event's region clips it.
        image.setDevicePixelRatio(surface.Scale());
        QPainter painter(ScrollBox->viewport());
        painter.drawImage(QPointF(0, 0), image);
    }
    return QWidget::eventFilter(watched, event);
}
