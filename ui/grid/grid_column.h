#pragma once

#include "ui/display_format.h"

#include <QColor>
#include <QHash>
#include <QString>

namespace pelvo::ui {

// The three bands of a grid: the left and right ones stay in place while the middle one
// scrolls sideways.
enum class Band { Left, Middle, Right };

// One column of a list: which field it shows and how.
struct GridColumn {
    QString field;
    QString caption;
    int width = 100;
    Band band = Band::Middle;
    // Numbers are shown through the mask; dates and times always in the program's formats.
    DisplayMask mask = {};
    // Empty: numbers to the right, everything else to the left.
    Qt::Alignment alignment = {};
    // A code column shown through texts (DURUM 0 → "YENİ"); codes without a text show empty.
    QHash<qint64, QString> valueTexts = {};
    bool visible = true;
    // Place within the band; columns without one keep the order in which they are given.
    int bandPosition = -1;
    // The most characters typed in place, when fewer than the field's column holds (a value
    // copied into narrower columns elsewhere); 0: as many as the field's column holds.
    int maxLength = 0;
    // In an editable grid: shown, never typed into (what names a line beside what is entered on it).
    bool readOnly = false;
    // The cells' own background; none: the grid's.
    QColor background = {};
};

} // namespace pelvo::ui
