// The graph window: a caption, the desktop's highlight color, one "Ritorna" button, and the
// surface the plot of the current is drawn on.
#pragma once

#include "app/windows/Form.h"
#include "calc/CircuitState.h"
#include "plot/Surface.h"
#include "program/PlotDescription.h"

#include <cstdint>
#include <memory>

class QPushButton;
class QScrollArea;

namespace Ui {
class TForm2;
}

class TForm2 : public TForm {
    Q_OBJECT

public:
    // Created hidden. `owner` (the main window) deletes it if nothing else does first.
    TForm2(Program& program, TForm* owner);
    ~TForm2() override;

    // The surface the plot is drawn on, and the part of the window that shows it: its size in
    // device pixels and the device pixels to a designed one.
    Surface& PlotSurface() { return surface; }
    PlotArea PlotAreaOnScreen() const;
    // Shows the surface's pixels as they are now.
    void RepaintPlot();
    // What the plot shows, in words, for screen readers; empty when nothing is drawn.
    void DescribePlot(const QString& description);

    QPushButton* Button1 = nullptr; // "Ritorna"

public slots:
    void Button1Click(QObject* Sender);

    // Shows and hides the window as QWidget does; a shown window is kept off the task bar.
    void setVisible(bool visible) override;

protected:
    void ApplyOwnColors() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<Ui::TForm2> ui;
    QScrollArea* ScrollBox = nullptr;
    QWidget* Client = nullptr;
    // The plot's pixels, kept so that a repaint shows them again while the window is shown;
    // transparent where nothing was drawn, so the background shows there.
    Surface surface;
};

extern TForm2* Form2;
