// The main window: the inputs L and p, the results, Disegna and Esci.
#pragma once

#include "calc/CircuitState.h"
#include "win/windows/Form.h"

class TForm1 : public TForm {
public:
    // Creates the window, owned by the application window, shows and activates it, and gives the
    // L box the focus.
    explicit TForm1(Program& program);

    HWND Edit1, Edit2, Edit3, Edit4, Button1, Button2;

    void Button2Click(HWND Sender);
    void Button1Click(HWND Sender);
    void Edit2Change(HWND Sender);
    void Edit1Change(HWND Sender);

    // The calculation state, overwritten by each Disegna.
    CircuitState State;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Command(int id, int notification) override;
    void Close() override;

private:
    void OnSysCommand(HWND, UINT command, int x, int y);
};

extern TForm1* Form1;
