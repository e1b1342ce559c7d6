// The yardstick for the program's start-up: the least a Qt program with typed input shows, one
// window holding one focused text box. The window has the main window's design size, so both
// first frames fill the same surface.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(763, 471);
    auto* box = new QLineEdit(&window);
    box->move(256, 216);
    box->setFocus();
    window.show();
    return app.exec();
}
