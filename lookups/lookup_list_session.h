#pragma once

#include "lookups/lookup_list.h"

#include <stdexcept>

namespace pelvo::lookups {

// A name longer than the columns it is copied into; `row` counts from 1, as listed.
class NameTooLong : public std::invalid_argument {
public:
    NameTooLong(int row, int length);
    int row() const { return m_row; }
    int length() const { return m_length; }

private:
    int m_row;
    int m_length;
};

// Editing one lookup list through the fleet module's dataset over it. Every addition,
// rename and deletion goes to the database at once, uncommitted: save() and cancel() end
// the unit of work of the whole fleet transaction. Database errors (db::DbError) are
// passed on to the caller.
class LookupListSession {
public:
    LookupListSession(db::FleetModule &dm, LookupList list);

    db::Dataset &dataset() const { return m_dataset; }
    QString nameField() const { return m_table.nameField; }
    int nameLength() const { return m_table.nameLength; }

    // Reads the list in ID order, the order in which its entries were added.
    void open();
    // Appends a row with a new key and an empty name, posted at once.
    void add();
    bool isEmpty() const;
    // Deletes the current row and reads the list again.
    void removeCurrent();
    // Posts a pending rename and commits; throws NameTooLong, committing nothing, when a
    // name does not fit.
    void save();
    // Drops a pending rename, rolls every change back and reads the list again.
    void cancel();
    // Closes the list, so that the drop-downs read what was saved.
    void end();

private:
    void checkNameLengths();

    db::FleetModule &m_dm;
    db::Dataset &m_dataset;
    LookupTable m_table;
};

} // namespace pelvo::lookups
