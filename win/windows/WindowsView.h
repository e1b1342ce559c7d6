// What the program's commands see of the two Win32 windows, Form1 and Form2: one view for the
// process.
#pragma once

#include "program/ProgramView.h"

ProgramView& WindowsView();
