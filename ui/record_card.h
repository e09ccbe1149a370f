#pragma once

#include <QDialog>
#include <QSize>

#include <memory>
#include <utility>

class QPushButton;

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

class PropertyGrid;
struct PropertyRow;

// A card's database work, in the order the card calls it. Database errors (db::DbError)
// are passed on to the card.
class RecordCardWork {
public:
    virtual ~RecordCardWork() = default;
    // When the card is created: puts the card's row in place.
    virtual void begin() = 0;
    // "Kaydet": keeps the work.
    virtual void save() = 0;
    // "Vazgeç", and any other end than a save: withdraws the work.
    virtual void cancel() = 0;
    // Once, when the card is finished whichever way: closes what begin() opened.
    virtual void end() = 0;
};

// Runs a card session (begin/save/cancel/end) for the card, made from the card's arguments.
template <typename Session> class RecordCardSession final : public RecordCardWork {
public:
    template <typename... SessionArgs>
    explicit RecordCardSession(SessionArgs &&...args) : m_session(std::forward<SessionArgs>(args)...)
    {
    }

    void begin() override { m_session.begin(); }
    void save() override { m_session.save(); }
    void cancel() override { m_session.cancel(); }
    void end() override { m_session.end(); }

private:
    Session m_session;
};

// What tells one record card from another on the screen: the card's object name, caption
// and header line, its fixed size, and the object names of "Kaydet" and "Vazgeç".
struct RecordCardLook {
    QString objectName, caption, header;
    QSize size;
    QString saveButtonName, cancelButtonName;
};

// A modal card over one record: a bold header line, a property grid, "Kaydet" and
// "Vazgeç" at the bottom right. The card has no close box and ignores Escape and close
// requests. "Kaydet" keeps the work and closes; any other end (Vazgeç, reject(), done()
// from outside, destruction) withdraws it, so that nothing of it is committed later, e.g.
// by the commit that precedes a disconnect. A failed "Kaydet" or "Vazgeç" is shown and the
// card stays open; a failed withdrawal on any other end is shown and the card ends anyway.
//
// Enter walks the rows; on the last editable row it moves on to "Kaydet", where Enter
// saves, so that the keyboard alone can finish a card.
class RecordCard : public QDialog {
    Q_OBJECT
public:
    ~RecordCard() override;

    void done(int result) override;

protected:
    // `parent` is the main window; the card is centred over it.
    RecordCard(QWidget *parent, const RecordCardLook &look, std::unique_ptr<RecordCardWork> work);

    PropertyGrid *propertyGrid() const { return m_grid; }
    void addRow(const PropertyRow &row);
    // Called by the subclass's constructor once the rows are added: begins the work and
    // shows its row in the grid. If the work cannot begin, the error is passed on.
    void start(db::Dataset &dataset);

    // "Kaydet" and "Vazgeç".
    void save();
    void cancel();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Ends the work by `step` and closes the card with `result`; a failure is shown and the
    // card stays open.
    void closeAfter(void (RecordCardWork::*step)(), int result);
    void withdrawOpenWork(QWidget *errorParent);
    void finish();

    std::unique_ptr<RecordCardWork> m_work;
    PropertyGrid *m_grid;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QString m_lastEditableField;
    QWidget *m_lastEditor = nullptr;
    // Begun and neither saved nor withdrawn yet.
    bool m_workOpen = false;
    bool m_finished = false;
};

} // namespace pelvo::ui
