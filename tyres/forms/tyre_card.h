#pragma once

#include "tyres/tyre_card_session.h"

#include <QDialog>

class QPushButton;

namespace pelvo::db {
class TFrm_DataModule;
}

namespace pelvo::ui {
class PropertyGrid;
}

namespace pelvo::tyres {

// "Lastik Tanımları": a tyre's master data, for a tyre added to stock, the tyre selected in
// the inventory, or a fresh copy. The caller sets the mode before creating the card; the card
// reads it when it is created and resets it when it closes.
//
// Typed values stay in Tbl_Lastik_Kart's row until "Kaydet" posts and commits them; "Vazgeç",
// and any other way of closing, rolls the shared transaction back. Escape does not close the
// card. A database error while saving is shown and the card stays open.
class TFrm_Lastik_Karti : public QDialog {
    Q_OBJECT
public:
    static void setMode(TyreCardMode mode);
    static TyreCardMode mode();

    TFrm_Lastik_Karti(db::TFrm_DataModule &dm, QWidget *parent);
    ~TFrm_Lastik_Karti() override;

    ui::PropertyGrid *propertyGrid() const { return m_grid; }

public slots:
    void cxButton1Click(); // "Kaydet"
    void cxButton2Click(); // "Vazgeç"
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void addRows(db::TFrm_DataModule &dm);
    void finish(int result);

    TyreCardSession m_session;
    ui::PropertyGrid *m_grid;
    QPushButton *m_save;
    QPushButton *m_cancel;
    bool m_finished = false;
};

} // namespace pelvo::tyres
