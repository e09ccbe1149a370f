#pragma once

#include <QDialog>

class QPushButton;

namespace pelvo::db {
class FleetModule;
}

namespace pelvo::tyres {

class PositionPicker;

// "Lastik Pozisyon Değişim": moves the tyre selected in the vehicle tab to a free position
// of its vehicle. "Kaydet" checks the position and, when it is free, writes and commits the
// change; "İptal", Escape and every other close write nothing.
class PositionChangeForm : public QDialog {
    Q_OBJECT
public:
    // `parent` is the main window.
    PositionChangeForm(db::FleetModule &dm, QWidget *parent);
    ~PositionChangeForm() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // "Kaydet"
    void save();

    db::FleetModule &m_dm;
    PositionPicker *m_position;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

} // namespace pelvo::tyres
