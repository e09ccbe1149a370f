#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

enum class PropertyEditorKind {
    Text,        // one line; `maxLength` limits it
    Password,    // one line, shown as placeholder characters
    Masked,      // typed through `mask` (EditMask notation, e.g. EditMask::telephone())
    Date,        // dd.MM.yyyy typed through a mask; empty means no date
    WholeNumber, // shown and read through `mask`, ",0" unless given
    Money,       // shown and read through `mask`, ",0.00 ;-,0.00 " unless given
    Lookup,      // a drop-down of the texts of `lookupField` in `lookup`; stores the text
    Choice,      // a drop-down of `choices`; stores the chosen value
    Check,       // stores 1 or 0
    Memo,        // several lines, edited in a pop-up
};

// One entry of a fixed choice: the value stored and the text shown for it.
struct PropertyChoice {
    QVariant value{};
    QString text{};
};

// One row of a property grid: the caption at the left, the field's value at the right.
// Meant to be written with designated initializers, naming only what differs:
//   {.caption = u"Marka"_s, .field = u"MARKA"_s, .editor = PropertyEditorKind::Lookup,
//    .lookup = &dm.Tbl_Lastik_Marka, .lookupField = u"LASTIK_MARKA"_s}
struct PropertyRow {
    QString caption{};
    QString field{};
    PropertyEditorKind editor = PropertyEditorKind::Text;
    QString mask{};
    int maxLength = 0;
    bool readOnly = false; // shown, never focused
    bool hidden = false;
    bool boldBlue = false;
    db::Dataset *lookup = nullptr;
    QString lookupField{};
    QList<PropertyChoice> choices{};

    // A row designed without a caption shows its field's name; its editor is named the same.
    QString shownCaption() const { return caption.isEmpty() ? field : caption; }
};

} // namespace pelvo::ui
