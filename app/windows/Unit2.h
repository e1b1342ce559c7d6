// The graph window: a caption, the desktop's highlight color, one "Ritorna" button, and the
// surface the plot of the current is drawn on.
#pragma once

#include "app/windows/Form.h"
#include "calc/CircuitState.h"
#include "plot/PlotDescription.h"
#include "plot/Surface.h"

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
    // Created hidden. `owner` (the main window) deletes it if nothing else does first, and
    // Ritorna brings it forward.
    explicit TForm2(TForm* owner);
    ~TForm2() override;

    // Makes the window visible and brings it to the front, even when it is visible already.
    void ShowAndBringToFront();

    // Draws the plot of `state` on the window's surface, sized by the main window's client
    // width W and height H. Whatever was drawn before a failure stays drawn and is shown.
    void DrawPlotOnSurface(std::int32_t W, std::int32_t H, const CircuitState& state);

    QPushButton* Button1 = nullptr; // "Ritorna"

public slots:
    void Button1Click(QObject* Sender);

    // Shows and hides the window as QWidget does; a shown window is kept off the task bar.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The plot area's description for screen readers.
    void Describe(const CircuitState& state, PlotOutcome outcome);

    // Back to the background: the next Disegna draws on a clean window, with nothing left of a
    // plot drawn for another size of the main window.
    void ClearPlot();

    TForm* const mainWindow;
    std::unique_ptr<Ui::TForm2> ui;
    QScrollArea* ScrollBox = nullptr;
    QWidget* Client = nullptr;
    // The plot's pixels, kept so that a repaint shows them again while the window is shown;
    // transparent where nothing was drawn, so the background shows there.
    Surface surface;
};

extern TForm2* Form2;
