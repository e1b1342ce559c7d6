/*
 * Gives a frameless dialog a title bar and a box border drawn by the program itself. Only happens
 * on Wayland when the compositor offers no decoration manager. OwnFrame is a child widget over the
 * dialog's top margin. Its constructor reserves room for the bar and border through the dialog's
 * contents margins and filters the dialog's events. Each resize places the border, bar and button
 * again, and a title change repaints the caption. A left press on the bar asks the platform to
 * move the window.
 */
#include "app/desktop/WaylandDialogFrame.h"

#include "app/desktop/WaylandConnection.h"

#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

namespace {

// The title bar across the top of the dialog and a line around all of it.
class OwnFrame : public QWidget {
public:
    explicit OwnFrame(QWidget* dialog) : QWidget(dialog), border(new QFrame(dialog)) {
        border->setFrameStyle(QFrame::Box | QFrame::Plain);
        border->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Lowered beneath the dialog's contents and bar, and transparent to the mouse, so the
        // border only draws and never takes clicks.
        border->lower();

        close = new QToolButton(this);
        close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, this));
        close->setAutoRaise(true);
        close->setFocusPolicy(Qt::NoFocus);
        connect(close, &QToolButton::clicked, dialog, &QWidget::close);

        const int edge = border->frameWidth();
        // For example, a 17-pixel font and a 22-pixel button give 22 + 2 × 4 = 30.
        const int height = qMax(fontMetrics().height(), close->sizeHint().height()) + 2 * Padding;
        // The margins keep the dialog's own layout clear of the border on all sides and of the bar
        // at the top.
        dialog->setContentsMargins(edge, height, edge, edge);
        dialog->setWindowFlag(Qt::FramelessWindowHint);
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            Place();
        else if (event->type() == QEvent::WindowTitleChange)
            update();
        // Returning false lets the dialog handle every event as well.
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().button());
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(rect().bottomLeft(), rect().bottomRight());
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(palette().color(QPalette::ButtonText));
        // Leaves the close button and padding on both sides out of the caption's room, so a long
        // title is elided rather than drawn under the button.
        const QRect room = rect().adjusted(Padding, 0, -close->width() - 2 * Padding, 0);
        painter.drawText(
            room, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(bold).elidedText(window()->windowTitle(), Qt::ElideRight, room.width()));
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && window()->windowHandle())
            window()->windowHandle()->startSystemMove();
    }

private:
    static constexpr int Padding = 4;

    void Place() {
        const QWidget* dialog = parentWidget();
        const int edge = border->frameWidth();
        border->setGeometry(dialog->rect());
        // The bar sits inside the border and is as tall as the top margin minus the edge: a margin
        // of 31 with edge 1 gives 30.
        setGeometry(edge, edge, dialog->width() - 2 * edge, dialog->contentsMargins().top() - edge);
        const QSize button = close->sizeHint();
        close->setGeometry(width() - button.width() - Padding, (height() - button.height()) / 2,
                           button.width(), button.height());
        // Raised after placing, so the bar stays above the dialog's other children.
        raise();
    }

    QFrame* const border;
    QToolButton* close = nullptr;
};

} // namespace

void DrawOwnFrameOnWayland(QWidget* dialog) {
    // Where the compositor offers to draw the frames, Qt lets it.
    WaylandConnection* connection = WaylandConnection::Get();
    // A null connection means the program is not on Wayland, so nothing is added.
    if (connection && !connection->Offers("zxdg_decoration_manager_v1"))
        new OwnFrame(dialog);
}
