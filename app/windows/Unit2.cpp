#include "app/windows/Unit2.h"

#include "app/controls/AccessibleGraphic.h"
#include "app/desktop/OwnedWindow.h"
#include "app/desktop/WaylandWindows.h"
#include "app/windows/DesignedLook.h"
#include "program/ProgramTexts.h"
#include "resources/DesignedWindows.h"
#include "ui_Unit2.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QtMath>

TForm2* Form2 = nullptr;

TForm2::TForm2(Program& theProgram, TForm* owner)
    // A window of its own beside the main window, with no task-bar entry of its own; it goes
    // when the main window is minimized (TForm1).
    : TForm(theProgram, owner, Qt::Window, ProgramWindow::Graph, design::kForm2),
      ui(std::make_unique<Ui::TForm2>()) {
    ui->setupUi(this);
    ScrollBox = ui->ScrollBox;
    Client = ui->Client;
    Button1 = ui->Button1;

    ApplyDesign(ScrollBox);

    // The plot is painted on the viewport, which stays put while the button scrolls; the
    // client widget over it is transparent. The viewport shows the designed background through
    // its role, which leaves the palette the button inherits as it is.
    QWidget* viewport = ScrollBox->viewport();
    viewport->setBackgroundRole(RoleOf(design.background));
    viewport->setAutoFillBackground(true);
    ApplyDesktopColors();
    viewport->installEventFilter(this);
    Client->setAutoFillBackground(false);
    MakeAccessibleGraphic(viewport, QString::fromUtf8(kPlotAccessibleName));

    // Scroll bars appear once the client area is smaller than the button's extent.
    const QRect extent = Button1->geometry();
    Client->setMinimumSize(extent.right() + 1, extent.bottom() + 1);
    ScrollBox->setMinimumSize(1, 1); // the window may be made smaller than its scroll bars

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });

    PlaceOnScreen();
    ShowAsOwnToplevelOnWayland(this);
}

TForm2::~TForm2() = default;

void TForm2::setVisible(bool visible) {
    if (visible && !isVisible())
        KeepOffTaskbarBeforeShow(this);
    TForm::setVisible(visible);
}

void TForm2::ApplyOwnColors() {
    TForm::ApplyOwnColors();
    if (design.background.system == design::SystemColor::None)
        SetColor(ScrollBox->viewport(), QPalette::Window, DesignColor(design.background));
}

PlotArea TForm2::PlotAreaOnScreen() const {
    const QWidget* viewport = ScrollBox->viewport();
    const qreal scale = viewport->devicePixelRatio();
    return {qCeil(viewport->width() * scale), qCeil(viewport->height() * scale), scale};
}

void TForm2::RepaintPlot() {
    ScrollBox->viewport()->update();
}

void TForm2::DescribePlot(const QString& description) {
    DescribeGraphic(ScrollBox->viewport(), description);
}

void TForm2::Button1Click(QObject*) {
    program.Ritorna();
}

void TForm2::closeEvent(QCloseEvent* event) {
    // Closing only hides the window, and a hidden window keeps no plot.
    program.GraphWindowClosed();
    QWidget::closeEvent(event);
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
