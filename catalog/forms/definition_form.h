#pragma once

#include "ui/grid/grid_column.h"
#include "ui/property/property_row.h"

#include <QDialog>
#include <QList>

#include <memory>

class QHBoxLayout;
class QPushButton;
class QTabWidget;

namespace pelvo::ui {
class DataGrid;
class PropertyGrid;
} // namespace pelvo::ui

namespace pelvo::catalog {

class DefinitionSession;

// What tells the company form from the user form on the screen.
struct DefinitionFormLook {
    QString objectName, caption;
    QString listPage, editPage; // the captions of the two pages
    QString subject;            // what the list holds, for assistive technology
    QString category;           // the property grid's category row
    QString addCaption, changeCaption;
    QString nothingToChange; // "Bilgi" when "Değiştir" finds the list empty
    QString editWarning;     // a bold line under the property grid; empty for none
    QList<ui::GridColumn> columns;
    QList<ui::PropertyRow> rows;
};

// A catalog definition form: the list page with "Ekle", "Değiştir" and "Kapat", the editing
// page with a property grid over the same row, "Tamam" and "İptal". The grid and those two
// buttons work only while a row is added or changed; meanwhile the list keeps its current
// row, so that the row on the editing page is the one being saved.
//
// "Kapat", Escape and any other end ask whether to keep a pending edit; a refused or failed
// save keeps the form open. Closing withdraws a row that "Ekle" started and nobody typed into.
class DefinitionForm : public QDialog {
    Q_OBJECT
public:
    ~DefinitionForm() override;

    ui::DataGrid *list() const { return m_list; }
    ui::PropertyGrid *properties() const { return m_properties; }
    QTabWidget *pages() const { return m_pages; }

public slots:
    // "Kapat"
    void reject() override;
    void done(int result) override;

protected:
    // `parent` is the main window; the form is centred over it.
    DefinitionForm(QWidget *parent, const DefinitionFormLook &look, std::unique_ptr<DefinitionSession> session);

    DefinitionSession &session() const { return *m_session; }
    // Puts a command of the list page before "Kapat".
    void addListButton(QPushButton *button);
    void showEvent(QShowEvent *event) override;

private:
    void add();
    void change();
    // "Tamam" and "İptal"; false when the form stays in its editing state.
    bool save();
    bool cancel();
    void startEditing();
    void showListing();
    void finish();

    std::unique_ptr<DefinitionSession> m_session;
    QString m_nothingToChange;
    QTabWidget *m_pages;
    ui::DataGrid *m_list;
    ui::PropertyGrid *m_properties;
    QHBoxLayout *m_listButtons;
    QPushButton *m_save;
    QPushButton *m_cancel;
    bool m_finished = false;
};

} // namespace pelvo::catalog
