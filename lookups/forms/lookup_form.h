#pragma once

#include "lookups/lookup_list_session.h"

#include <QDialog>

class QPushButton;

namespace pelvo::ui {
class DataGrid;
}

namespace pelvo::lookups {

// The editor of one lookup list: names are edited in place in the grid, the add and delete
// buttons change the list at once, "Kaydet" commits and "Vazgeç" (or Escape) rolls back.
// A database error is shown and the form stays open.
class LookupForm : public QDialog {
    Q_OBJECT
public:
    LookupForm(db::FleetModule &dm, LookupList list, QWidget *parent);

    ui::DataGrid *grid() const { return m_grid; }

public slots:
    // "Vazgeç"
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void remove();
    // "Kaydet"
    void save();
    void finishEditing();

    LookupListSession m_session;
    ui::DataGrid *m_grid;
};

} // namespace pelvo::lookups
