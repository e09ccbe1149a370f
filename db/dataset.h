#pragma once

#include "db/row_store.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace pelvo::db {

class Dataset;
class Statement;
class Transaction;

enum class DatasetState { Inactive, Browse, Edit, Insert };

// One field of a dataset as its select describes it.
struct FieldInfo {
    QString name{};     // unique within the dataset; a repeated name gets "1", "2", … appended
    QString relation{}; // the table the value comes from; empty for an expression
    QString origin{};   // the column's name in that table
    FieldKind kind = FieldKind::Text;
    int scale = 0;
    int maxLength = 0; // the characters a CHAR or VARCHAR column holds; 0 for any other
};

// A field of the current row, read and written as text, integer, number or date.
// Writing needs the dataset in edit or insert state.
class Field {
public:
    Field(Dataset &dataset, int index) : m_dataset(&dataset), m_index(index) {}

    int index() const { return m_index; }
    const FieldInfo &info() const;
    QString name() const { return info().name; }

    bool isNull() const { return value().isNull(); }
    QVariant value() const;
    QString asString() const;
    qint64 asInteger() const { return value().toLongLong(); }
    double asFloat() const { return value().toDouble(); }
    QDate asDate() const;

    void setValue(const QVariant &value);
    void setAsString(const QString &text) { setValue(text); }
    void setAsInteger(qint64 number) { setValue(QVariant::fromValue<qlonglong>(number)); }
    void setAsFloat(double number) { setValue(number); }
    void setAsDate(const QDate &date) { setValue(date); }
    void clear() { setValue(QVariant()); }

private:
    Dataset *m_dataset;
    int m_index;
};

// Rows of one select, held in memory, with the means to write them back to one table.
//
// A dataset is defined by its select statement, the table it writes and the generator its
// new keys come from. Its insert, update, delete and single-row refresh statements are
// made from that table's columns: the insert names every column, the update sets every
// column but ID, delete and refresh address the row by ID = :OLD_ID, the key the row had
// when read. Joined values from other tables are never written.
//
// Writes go to the server at once, inside the dataset's transaction; committing or rolling
// back is the caller's unit of work. A detail dataset follows its master: whenever the
// master's current row changes, or the master is opened, closed or re-read, the detail
// re-runs its select with each parameter named like a master field set from the master's
// current row, and holds no rows while the master has none.
class Dataset : public QObject {
    Q_OBJECT
public:
    Dataset(Transaction &transaction, const QString &name, QObject *parent = nullptr);
    ~Dataset() override;

    // The select as designed (the refresh statement is built from it), the table written
    // (empty for a dataset that only reads) and the key generator (empty: no new rows).
    void define(const QString &select, const QString &table = {}, const QString &generator = {});
    // A record held only in memory, with these fields: it reads nothing, and posting keeps
    // the row here. For what a form collects before an operation writes it; the text
    // editors bound to it take no more than each field's maxLength.
    void defineInMemory(const std::vector<FieldInfo> &fields);
    bool isInMemory() const { return m_inMemory; }

    QString name() const { return objectName(); }
    Transaction &transaction() const { return m_transaction; }
    QString tableName() const { return m_table; }
    QString generatorName() const { return m_generator; }

    // Rewriting the select: close, clearSelect, addSelectLine…, setParameter…, prepare, open.
    // Only the select changes; the written statements stay as designed.
    QString selectSql() const;
    void clearSelect();
    void addSelectLine(const QString &line);
    void prepare();
    QStringList parameterNames() const;
    void setParameter(const QString &name, const QVariant &value);
    void setParameter(int position, const QVariant &value);
    QVariant parameter(const QString &name) const;
    // All of the above at once: reads the rows of `lines` with `parameters` in order.
    void reselect(const QStringList &lines, const QVariantList &parameters = {});
    // The select rewritten to `lines` and the dataset open with its fields and no rows, the
    // select never run: for a dataset that is only appended to. (A condition that is never
    // true, such as 1 = 0, still has the server walk the whole table.)
    void reselectEmpty(const QStringList &lines);

    void setMaster(Dataset *master);
    Dataset *master() const { return m_master; }

    void open();
    // Opening in steps, for lists too long to wait for: holds the first `count` rows and
    // leaves the rest on the server, the cursor open, for fetchMoreRows(). Closing or
    // re-reading the dataset drops what was not fetched yet.
    void openFirstRows(int count);
    // Appends up to `count` further rows and announces them (rowsAppended); false once every
    // row is held.
    bool fetchMoreRows(int count);
    // True while rows of the last opening are still on the server.
    bool isFetching() const { return m_fetching; }
    void close();
    bool isActive() const { return m_state != DatasetState::Inactive; }
    DatasetState state() const { return m_state; }

    // Walking the rows. recordCount() is 0 while closed.
    int recordCount() const { return m_rows.rowCount(); }
    int currentRow() const { return m_current; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Makes current the first row whose field equals `value` exactly (text is compared
    // case-sensitively); false, and no move, when there is none.
    bool locate(const QString &field, const QVariant &value);

    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo &fieldInfo(int index) const { return m_fields[size_t(index)]; }
    int fieldIndex(const QString &name) const;
    Field fieldByName(const QString &name);
    Field field(int index) { return Field(*this, index); }

    void insert();
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    void applyUpdates();
    void cancelUpdates();
    void refresh();
    void fullRefresh();
    // Lets go of the current row without deleting it from the table: for a row that has left
    // what the select reads, when reading the whole list again would cost more than knowing so.
    void forgetCurrentRow();

    // The held rows, for views. The current row's pending edit is in value().
    const RowStore &rows() const { return m_rows; }
    QVariant value(int row, int field) const;
    QVariant currentValue(int field) const;
    void setCurrentValue(int field, const QVariant &value);

    // While disabled, no announcement is made (and details do not follow); enabling again
    // announces a reset once. Use around loops over the rows.
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();

signals:
    // The rows were replaced (opened, closed, re-read); read currentRow() afresh.
    void reset();
    void currentRowChanged(int row);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    // Rows first … first + count - 1 were read and appended at the end.
    void rowsAppended(int first, int count);
    void stateChanged();

private:
    struct WriteStatements;

    void rewriteSelect(const QStringList &lines);
    void describeFields();
    void setFields(const std::vector<FieldInfo> &fields);
    void load();
    // Runs the select (false: a detail without a master row, nothing to read).
    bool startLoad();
    // Holds up to `limit` more rows of the running select.
    void fetchRows(int limit);
    // Announces the rows from `first` on that fetchMoreRows() appended.
    void announceAppended(int first);
    void becomeOpen();
    void requery();
    void followMaster(bool always);
    QVariant masterKey() const;
    bool setMasterParameters();
    void startNewRow(int at);
    void checkBrowseMode();
    void setState(DatasetState state);
    void requireCurrentRow(const char *action) const;
    WriteStatements &writeStatements();
    qint64 oldKey() const;
    void applyRefreshedRow(const Statement &refreshed);
    void announce(void (Dataset::*signal)(int), int row);
    void announceReset();

    Transaction &m_transaction;
    QString m_designedSelect;
    QString m_table;
    QString m_generator;
    QStringList m_selectLines;
    std::unique_ptr<Statement> m_select;
    std::unique_ptr<WriteStatements> m_write;
    Dataset *m_master = nullptr;
    bool m_inMemory = false;
    std::vector<FieldInfo> m_memoryFields;
    QVariant m_loadedMasterKey;

    std::vector<FieldInfo> m_fields;
    QHash<QString, int> m_fieldIndex;
    RowStore m_rows;
    std::vector<QVariant> m_buffer;
    DatasetState m_state = DatasetState::Inactive;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    int m_controlsDisabled = 0;
    bool m_fetching = false;
};

} // namespace pelvo::db
