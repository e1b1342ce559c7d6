// The main window: the model's captions, the two inputs L and p, the two results (amplitude and
// phase delay) and the commands "Disegna" and "Esci".
#pragma once

#include "app/windows/Form.h"
#include "calc/CircuitState.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
    Q_OBJECT

public:
    // Builds the window from its stored layout, shows it and gives Edit1 the focus.
    explicit TForm1(Program& program, QWidget* parent = nullptr);
    ~TForm1() override;

    // The client area the plot is sized by: what the frame and any scroll bars leave.
    QSize ClientSize() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;     // L
    QLineEdit* Edit2 = nullptr;     // p
    QPushButton* Button1 = nullptr; // "Disegna"
    QPushButton* Button2 = nullptr; // "Esci"
    QLabel* Label5 = nullptr;
    QLineEdit* Edit3 = nullptr; // amplitude
    QLabel* Label7 = nullptr;
    QLabel* Label20 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label8 = nullptr;
    QLineEdit* Edit4 = nullptr; // phase delay in degrees

    // The calculation state; every Disegna overwrites it.
    CircuitState State;

public slots:
    void Button2Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Edit2Change(QObject* Sender);
    void Edit1Change(QObject* Sender);

protected:
    void ApplyOwnColors() override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<Ui::TForm1> ui;
    QScrollArea* ScrollBox = nullptr;
    QWidget* Client = nullptr;
};

extern TForm1* Form1;
