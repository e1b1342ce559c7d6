/* The controls' ids: each control's place in its window class's list of controls, counted from 1.
   The windows create their controls in the order of the layout files: in the main window the
   thirteen labels first, then Edit1, Edit2, Button1, Button2, Edit3, Edit4, which is also the
   order EnumChildWindows and GetWindow(GW_CHILD, GW_HWNDNEXT) give. Plain C, so that tools that
   look at the running program can use it too. */
#pragma once

enum Form1ControlId {
    Form1_Label1 = 1,
    Form1_Label2 = 2,
    Form1_Label3 = 3,
    Form1_Label4 = 4,
    Form1_Edit1 = 5,
    Form1_Edit2 = 6,
    Form1_Button1 = 7,
    Form1_Button2 = 8,
    Form1_Label5 = 9,
    Form1_Edit3 = 10,
    Form1_Label7 = 11,
    Form1_Label20 = 12,
    Form1_Label21 = 13,
    Form1_Label10 = 14,
    Form1_Label11 = 15,
    Form1_Label13 = 16,
    Form1_Label12 = 17,
    Form1_Label8 = 18,
    Form1_Edit4 = 19
};

enum Form2ControlId { Form2_Button1 = 1 };
