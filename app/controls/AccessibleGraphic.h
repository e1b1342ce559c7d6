// A drawing area that a screen reader presents as a picture: graphic role, a name, and a
// description in words of what is drawn.
#pragma once

#include <QString>

class QWidget;

// Gives `area` the graphic role and `name`. Call before anything asks for the area's
// accessibility, that is right after the widget is made.
void MakeAccessibleGraphic(QWidget* area, const QString& name);

// Sets what the picture shows, in words; empty when nothing is shown. Screen readers are told.
void DescribeGraphic(QWidget* area, const QString& description);
