// The graph window: a caption, the desktop's highlight colour, one "Ritorna" button, and the
// surface the plot of the current is drawn on.
#pragma once

#include "calc/CircuitState.h"

#include <QWidget>
#include <cstdint>

class QPushButton;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    // Created hidden, owned by (transient for) the main window.
    explicit TForm2(QWidget* owner);

    // Makes the window visible and brings it to the front, even when it is visible already.
    void ShowAndBringToFront();

    // Draws the plot of `state` on the window's surface, sized by the main window's client
    // width W and height H. Whatever was drawn before a failure stays drawn and is shown.
    void DrawPlotOnSurface(std::int32_t W, std::int32_t H, const CircuitState& state);

    QPushButton* Button1 = nullptr; // "Ritorna"

public slots:
    void Button1Click(QObject* Sender);
};

extern TForm2* Form2;
