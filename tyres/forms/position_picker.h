#pragma once

#include <QComboBox>
#include <QElapsedTimer>

namespace pelvo::db {
class Dataset;
}

namespace pelvo::tyres {

// The wheel-position drop-down of the tyre wizards and the position change: every position
// of the list, none chosen at first. Typed letters pick the first position they begin,
// blanks included ("ÖN SA" picks "ÖN SAĞ"), whatever their case; a pause starts a new word.
// Alt+Down or F4 opens the list.
class PositionPicker : public QComboBox {
    Q_OBJECT
public:
    explicit PositionPicker(QWidget *parent = nullptr);

    // Lists the LASTIK_POZISYIN texts of `positions` (open), none chosen.
    void load(db::Dataset &positions);
    // The chosen text, exactly as listed; empty while none is chosen.
    QString position() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_typed;
    QElapsedTimer m_sinceLastKey;
};

} // namespace pelvo::tyres
