#pragma once

#include "ui/grid/grid_column.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace pelvo::db {
class Dataset;
class DbError;
class StepwiseOpening;
} // namespace pelvo::db

namespace pelvo::ui {
class CommandBar;
class DataGrid;
} // namespace pelvo::ui

namespace pelvo::app {

// The names and texts that set one fleet-wide list apart from the other.
struct FleetListDefinition {
    QString title;      // in the header bar
    QString listName;   // what the grid lists, read out by assistive technology
    QString gridName;   // the grid's object name
    QString filterName; // "Kayıt Arama/Filtreleme"
    QString chooserName;
    QString exportName;
    QString layoutFile; // its column layout, under the program's Ayarlar folder
};

// A command of the header bar that belongs to one list; it stands after the filter start.
struct ListCommand {
    QString name;
    QString caption;
    std::function<void()> run;
};

// A page that lists a whole fleet's rows: a dark header bar with the title, the filter start
// and the list's own commands at the left and the column chooser and export at the right,
// and a read-only grid in three bands under it. The user's arrangement of the columns is
// kept in a layout file: put back at every opening from the toolbar and kept when the main
// window closes, unless Shift is held either time. Long lists arrive in steps, the first
// screen at once, with their progress shown, and the window answers meanwhile.
class FleetListPage : public QWidget {
    Q_OBJECT
public:
    FleetListPage(db::Dataset &dataset, const QList<ui::GridColumn> &columns, const FleetListDefinition &definition,
                  const QList<ListCommand> &commands, const QString &programFolder, QWidget *parent = nullptr);
    ~FleetListPage() override;

    // Opened from the toolbar: the stored layout back, then the list read afresh.
    void open();
    // Reads the list afresh; rows beyond the first screen follow from the event loop.
    void reread();
    // Reads what is still on the server now: for commands that need every row.
    void finishReading();
    bool isReading() const;

    // Writes the columns' arrangement into the layout file (when the main window closes);
    // a file that cannot be written is reported.
    void storeLayout();
    QString layoutPath() const;

    ui::DataGrid *grid() const { return m_grid; }
    QPushButton *button(const QString &objectName) const;
    // The strip that says how many rows are in while a list arrives.
    QWidget *progress() const { return m_progress; }
    QLabel *progressText() const { return m_progressText; }

private:
    ui::CommandBar *buildBar(const FleetListDefinition &definition, const QList<ListCommand> &commands);
    void buildProgressStrip();
    void startFilter();
    void chooseColumns();
    void exportList();
    void printList();
    void showProgress(int rowsHeld);
    void readingFailed(const db::DbError &error);

    db::Dataset &m_dataset;
    QString m_layoutPath;
    ui::DataGrid *m_grid;
    QWidget *m_progress;
    QLabel *m_progressText;
    db::StepwiseOpening *m_opening;
};

} // namespace pelvo::app
