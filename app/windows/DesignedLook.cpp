/*
 * Translates the design's records of windows and controls into Qt fonts, palette colors and
 * scroll-bar settings. DesignColor resolves a desktop-scheme color through RoleOf against the
 * application's palette at the moment of the call, so only calling it again after a scheme change
 * gives the new colors; a fixed color is taken as its red, green and blue. ApplyDesignedFonts and
 * ApplyDesignedColors look up each designed control among the window's children by its name and
 * use the result directly, so the design and the stored layout have to agree on every name.
 */
#include "app/windows/DesignedLook.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

QFont DesignFont(const design::Font& designed) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Pixel size rather than point size, so the height follows the design's pixels: a designed
    // character height of 13 becomes a 14-pixel font.
    font.setPixelSize(designed.characterHeight + 1);
    font.setBold(designed.bold);
    font.setItalic(designed.italic);
    return font;
}

QPalette::ColorRole RoleOf(const design::Color& color) {
    switch (color.system) {
    case design::SystemColor::ButtonShadow:
        return QPalette::Dark;
    case design::SystemColor::ActiveBorder:
        return QPalette::Button;
    case design::SystemColor::Highlight:
        return QPalette::Highlight;
    case design::SystemColor::None:
        break;
    }
    // None, like any value the switch does not list, ends here; DesignColor never asks for the
    // role of a fixed color.
    return QPalette::Window;
}

QColor DesignColor(const design::Color& color) {
    if (color.system != design::SystemColor::None)
        return QGuiApplication::palette().color(QPalette::Active, RoleOf(color));
    return QColor(color.red, color.green, color.blue);
}

void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
    // The widget's palette is copied with what it inherits and set back whole, so every other role
    // keeps its color.
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

void ApplyDesignedFonts(QWidget* window, const design::Window& design) {
    window->setFont(DesignFont(design.font));
    for (const design::Control& control : design) {
        auto* widget = window->findChild<QWidget*>(QString::fromUtf8(control.name));
        widget->setFont(DesignFont(control.font));
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            label->setAutoFillBackground(true); // opaque
            label->setWordWrap(false);
            // Resized after the font and the wrap change, so the label fits its caption as the new
            // font measures it.
            label->adjustSize();
        }
    }
}

void ApplyDesignedColors(QWidget* window, const design::Window& design) {
    SetColor(window, QPalette::WindowText, DesignColor(design.text));
    for (const design::Control& control : design) {
        auto* widget = window->findChild<QWidget*>(QString::fromUtf8(control.name));
        switch (control.kind) {
        case design::ControlKind::Label:
            // A label shows this Window color only because ApplyDesignedFonts made it fill its
            // background.
            SetColor(widget, QPalette::Window, DesignColor(control.background));
            SetColor(widget, QPalette::WindowText, DesignColor(control.text));
            break;
        case design::ControlKind::Edit:
            // Text boxes draw their field with Base and Text, not with Window and WindowText as
            // labels do.
            SetColor(widget, QPalette::Base, DesignColor(control.background));
            SetColor(widget, QPalette::Text, DesignColor(control.text));
            break;
        case design::ControlKind::Button:
            break;
        }
    }
}

void ApplyDesignedScrolling(QScrollArea* box, const design::Scrolling& scrolling) {
    // With tracking off, the content moves only when the dragged thumb is released.
    box->horizontalScrollBar()->setTracking(scrolling.horizontalTracking);
    box->verticalScrollBar()->setTracking(scrolling.verticalTracking);
    box->horizontalScrollBar()->setSingleStep(scrolling.step);
    box->verticalScrollBar()->setSingleStep(scrolling.step);
}
