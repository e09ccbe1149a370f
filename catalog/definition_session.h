#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

namespace pelvo::db {
class Dataset;
class Savepoint;
} // namespace pelvo::db

namespace pelvo::catalog {

class CatalogModule;

// The edited row cannot be saved as it stands; message() is the text the form shows, e.g.
// "Firma Kodu boş bırakılamaz". Nothing was written.
class EntryRefused : public std::runtime_error {
public:
    explicit EntryRefused(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

enum class DefinitionMode { Listing, Adding, Changing };

// The editing cycle of the company and user definitions on the catalog's one transaction.
// "Ekle" appends an empty row and posts it at once; "Değiştir" edits the current row. Save
// checks the row, completes it, posts it and commits; cancel drops the edit and rolls the
// catalog transaction back. Both read the list again from its first row. Database errors
// (db::DbError) are passed on.
class DefinitionSession {
public:
    DefinitionSession(CatalogModule &catalog, db::Dataset &dataset);
    virtual ~DefinitionSession() = default;
    DefinitionSession(const DefinitionSession &) = delete;
    DefinitionSession &operator=(const DefinitionSession &) = delete;

    db::Dataset &dataset() const { return m_dataset; }
    DefinitionMode mode() const { return m_mode; }
    bool isEmpty() const;
    // Typed into and not yet posted.
    bool hasPendingEdit() const;

    void open();
    void add();
    void change();
    // Throws EntryRefused, writing nothing, when the row cannot be saved. When the post or
    // the commit fails, what this save wrote is withdrawn and the row is read again.
    void save();
    void cancel();
    // When the form closes: an edit still pending is dropped, and a row that "Ekle" started
    // and nobody saved is withdrawn, and with it nothing else, so that no later commit
    // stores it without its data. Anything else left uncommitted stays for the next commit.
    void close();

protected:
    CatalogModule &catalog() const { return m_catalog; }
    // Reads the list; the default is the dataset's own select.
    virtual void openList();
    // Throws EntryRefused when the edited row cannot be saved.
    virtual void check() = 0;
    // Fills in what the form does not type, just before the post; nothing is written yet.
    // The returned step, if any, runs once the row is committed.
    virtual std::function<void()> complete() { return {}; }

private:
    // In adding mode, the added row, wherever the list's current row has gone.
    void moveToEditedRow();
    bool moveToAddedRow();
    void withdrawFailedSave(db::Savepoint &savepoint);
    void endEditing();

    CatalogModule &m_catalog;
    db::Dataset &m_dataset;
    DefinitionMode m_mode = DefinitionMode::Listing;
    QVariant m_addedKey;
};

} // namespace pelvo::catalog
