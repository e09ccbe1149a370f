/*
 * Holds the rows of a Firebird select in memory, column by column, and writes edits back to one
 * table. A select is defined or built line by line, then prepared, which describes the fields.
 * Opening runs load, which executes the select with any master row's values as parameters and
 * appends every fetched cell to the row store. Editing works on a buffer of the current row: edit
 * or insert fills it, setCurrentValue changes it, and post writes it through INSERT, UPDATE or
 * DELETE statements built lazily from the table's columns. Signals tell views and detail datasets
 * of resets, moves, inserts and removals unless controls are disabled.
 */
#include "db/dataset.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/fb_values.h"
#include "db/sql_parameters.h"
#include "db/statement.h"
#include "db/transaction.h"

#include <firebird/Interface.h>

#include <QSet>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace pelvo::db {

namespace {

// Name of the key column each written row is found by; the write statements compare it exactly, in
// upper case.
const QString kKey = QStringLiteral("ID");
// Parameter that carries the current row's stored key into the UPDATE, DELETE and refresh
// statements.
const QString kOldKey = QStringLiteral("OLD_ID");
// Firebird's ids of the multi-byte character sets the connection can deliver text in.
constexpr unsigned kUnicodeFssCharSetId = 3;
constexpr unsigned kUtf8CharSetId = 4;

FieldKind kindOf(const ColumnInfo &column)
{
    switch (column.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // A negative scale marks a fixed-point number: NUMERIC(10,2) arrives with scale -2 as an
        // integer of hundredths and becomes Decimal.
        return column.scale < 0 ? FieldKind::Decimal : FieldKind::Integer;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldKind::Float;
    case SQL_BOOLEAN:
        return FieldKind::Boolean;
    case SQL_TYPE_DATE:
        return FieldKind::Date;
    case SQL_TYPE_TIME:
        return FieldKind::Time;
    case SQL_TIMESTAMP:
        return FieldKind::DateTime;
    default:
        // Blobs and any type not listed here are held as Text.
        return FieldKind::Text;
    }
}

// The connection reads text as UTF8, so a character column arrives in UTF8 (4 bytes a
// character) unless it holds bytes (NONE, OCTETS): a UTF8 VARCHAR(50) is described as 200 bytes.
int maxLengthOf(const ColumnInfo &column)
{
    if (column.type != SQL_TEXT && column.type != SQL_VARYING)
        return 0;
    // A UTF8 column described as 200 bytes gives 200 / 4 = 50 characters; charsets other than
    // these two count one byte per character.
    const unsigned bytesPerCharacter = column.charSet == kUtf8CharSetId         ? 4
                                       : column.charSet == kUnicodeFssCharSetId ? 3
                                                                                : 1;
    return int(column.length / bytesPerCharacter);
}

template <typename T> T load(const unsigned char *data)
{
    T value;
    // memcpy reads a value from the row buffer whatever its alignment.
    std::memcpy(&value, data, sizeof value);
    return value;
}

// Appends one cell of a fetched row to its column: the hot path of opening a list.
void appendCell(ColumnData &target, const ColumnInfo &column, const unsigned char *row, Transaction &transaction)
{
    // Each column has a short null indicator in the row buffer; a non-zero value means the cell is
    // NULL.
    if (load<short>(row + column.nullOffset) != 0) {
        target.pushNull();
        return;
    }
    const unsigned char *data = row + column.offset;
    switch (column.type) {
    case SQL_VARYING:
        // A VARYING value starts with its byte length as an unsigned short, followed by that many
        // bytes.
        target.pushText({reinterpret_cast<const char *>(data + 2), load<unsigned short>(data)});
        return;
    case SQL_TEXT: {
        std::string_view text(reinterpret_cast<const char *>(data), column.length);
        // CHAR values come padded with blanks to their full length and the padding is dropped:
        // 'AB' in a CHAR(5) is held as "AB".
        while (!text.empty() && text.back() == ' ')
            text.remove_suffix(1);
        target.pushText(text);
        return;
    }
    case SQL_SHORT:
        target.pushNumber(load<int16_t>(data));
        return;
    case SQL_LONG:
        target.pushNumber(load<int32_t>(data));
        return;
    case SQL_INT64:
        target.pushNumber(load<int64_t>(data));
        return;
    case SQL_FLOAT:
        // Floating values are kept in the number column as their bit pattern; a float is widened
        // to double first.
        target.pushNumber(std::bit_cast<int64_t>(double(load<float>(data))));
        return;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        target.pushNumber(std::bit_cast<int64_t>(load<double>(data)));
        return;
    case SQL_BOOLEAN:
        target.pushNumber(load<unsigned char>(data) != 0);
        return;
    case SQL_TYPE_DATE:
        // Dates are kept as Julian day numbers: the server's day count plus the offset of its
        // epoch.
        target.pushNumber(int64_t(load<ISC_DATE>(data)) + kServerDateEpochJulianDay);
        return;
    case SQL_TYPE_TIME:
        // Times are kept as milliseconds since midnight.
        target.pushNumber(load<ISC_TIME>(data) / kServerTimeUnitsPerMs);
        return;
    case SQL_TIMESTAMP: {
        const auto ts = load<ISC_TIMESTAMP>(data);
        const int64_t day = int64_t(ts.timestamp_date) + kServerDateEpochJulianDay;
        // A timestamp becomes milliseconds since the Julian day origin: its day times 86,400,000
        // plus its time of day in milliseconds.
        target.pushNumber(day * 86400000 + ts.timestamp_time / kServerTimeUnitsPerMs);
        return;
    }
    case SQL_BLOB: {
        // A blob is read in full while its row is fetched and held as text.
        const QByteArray bytes = readBlob(data, transaction);
        target.pushText({bytes.constData(), size_t(bytes.size())});
        return;
    }
    default:
        // Any other column type ends the fetch with an error.
        throw DbError(QStringLiteral("Desteklenmeyen sütun türü: %1").arg(column.type));
    }
}

} // namespace

// The statements that write one table, with the dataset field each column comes from.
struct Dataset::WriteStatements {
    struct Column {
        QString name;
        int field;
    };
    std::vector<Column> columns; // the table's columns that the dataset holds, in table order
    // Index of the field that holds the table's ID, or -1 when the dataset does not select it.
    int keyField = -1;
    std::unique_ptr<Statement> insert;
    std::unique_ptr<Statement> update;
    std::unique_ptr<Statement> remove;
    // Re-reads one row through the designed select narrowed to its ID.
    std::unique_ptr<Statement> refresh;
    std::unique_ptr<Statement> nextKey; // draws a key from the dataset's generator

    void bindRow(Statement &statement, const std::vector<QVariant> &row) const
    {
        for (const Column &c : columns) {
            // Only the columns a statement names are bound: UPDATE has no :ID, so the key column
            // is left out there, and DELETE binds none.
            if (statement.parameterIndex(c.name) >= 0)
                statement.setParameter(c.name, row[size_t(c.field)]);
        }
    }
};

// A Field is only a dataset and an index; every read goes to the current row, so a Field follows
// moves.
QVariant Field::value() const { return m_dataset->currentValue(m_index); }

const FieldInfo &Field::info() const { return m_dataset->fieldInfo(m_index); }

QString Field::asString() const { return valueText(info().kind, value()); }

QDate Field::asDate() const
{
    const QVariant v = value();
    // A timestamp field holds a QDateTime, whose date part is returned, so asDate serves date and
    // timestamp fields alike.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

// This goes through setCurrentValue, so it throws unless the dataset is in Edit or Insert.
void Field::setValue(const QVariant &value) { m_dataset->setCurrentValue(m_index, value); }

Dataset::Dataset(Transaction &transaction, const QString &name, QObject *parent)
    : QObject(parent), m_transaction(transaction), m_select(std::make_unique<Statement>(transaction))
{
    setObjectName(name);
    // When the connection is about to let go, the dataset closes and drops its write statements,
    // so no statement of it is left on the attachment.
    connect(&transaction.connection(), &Connection::aboutToDisconnect, this, [this] {
        close();
        m_write.reset();
    });
}

Dataset::~Dataset() = default;

void Dataset::define(const QString &select, const QString &table, const QString &generator)
{
    close();
    m_designedSelect = select;
    // Table and generator names go into SQL text unquoted and are checked here; an empty table
    // leaves the dataset unwritable, and an empty generator means no key is drawn.
    m_table = table.isEmpty() ? QString() : checkedIdentifier(table);
    m_generator = generator.isEmpty() ? QString() : checkedIdentifier(generator);
    // The select is kept as lines as well, so rewriteSelect can compare them and addSelectLine can
    // extend them.
    m_selectLines = select.split(u'\n');
    m_select->setSql(select);
    // A new select may hold other fields, so the write statements are built anew on their next
    // use.
    m_write.reset();
    m_inMemory = false;
    m_memoryFields.clear();
}

void Dataset::defineInMemory(const std::vector<FieldInfo> &fields)
{
    // An in-memory dataset keeps an empty select: prepare and load never send it to the server.
    define(QString());
    m_inMemory = true;
    m_memoryFields = fields;
}

QString Dataset::selectSql() const { return m_selectLines.join(u'\n'); }

void Dataset::clearSelect()
{
    close();
    m_selectLines.clear();
    m_select->setSql(QString());
}

// Each added line sets the statement's SQL to the whole text joined so far.
void Dataset::addSelectLine(const QString &line)
{
    close();
    m_selectLines.append(line);
    m_select->setSql(selectSql());
}

void Dataset::prepare()
{
    // An in-memory dataset takes its fields as given instead of describing a select.
    if (m_inMemory) {
        setFields(m_memoryFields);
        return;
    }
    m_select->prepare();
    describeFields();
}

QStringList Dataset::parameterNames() const { return m_select->parameterNames(); }

void Dataset::setParameter(const QString &name, const QVariant &value) { m_select->setParameter(name, value); }

void Dataset::setParameter(int position, const QVariant &value) { m_select->setParameter(position, value); }

QVariant Dataset::parameter(const QString &name) const
{
    const int index = m_select->parameterIndex(name);
    // An unknown parameter gives a null QVariant rather than an error, which refresh relies on for
    // parameters the select does not have.
    return index < 0 ? QVariant() : m_select->parameter(index);
}

void Dataset::rewriteSelect(const QStringList &lines)
{
    // The same select again keeps its prepared statement: rewriting it line by line would
    // prepare it anew on the server.
    if (lines == m_selectLines) {
        close();
    } else {
        clearSelect();
        for (const QString &line : lines)
            addSelectLine(line);
    }
    // Preparing re-describes the fields; unchanged fields keep the write statements (see
    // setFields).
    prepare();
}

void Dataset::reselect(const QStringList &lines, const QVariantList &parameters)
{
    rewriteSelect(lines);
    // Parameters are set by position, in the order they stand in the select.
    for (int i = 0; i < parameters.size(); ++i)
        setParameter(i, parameters[i]);
    open();
}

void Dataset::reselectEmpty(const QStringList &lines)
{
    rewriteSelect(lines);
    // Opens with the new fields but with no rows and without executing the select.
    becomeOpen();
}

void Dataset::setMaster(Dataset *master)
{
    // Every connection from the old master is dropped, so a detail never follows two masters.
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    if (!master)
        return;
    // A reset may bring new values under the same key; a move only matters when it reaches
    // another master row.
    connect(master, &Dataset::reset, this, [this] { followMaster(true); });
    connect(master, &Dataset::currentRowChanged, this, [this] { followMaster(false); });
    connect(master, &Dataset::rowRemoved, this, [this] { followMaster(false); });
    connect(master, &Dataset::rowInserted, this, [this] { followMaster(false); });
}

void Dataset::describeFields()
{
    std::vector<FieldInfo> fields;
    QSet<QString> names;
    for (int i = 0; i < m_select->columnCount(); ++i) {
        const ColumnInfo &column = m_select->column(i);
        FieldInfo info;
        info.name = column.name;
        // Duplicate column names are numbered, compared without case: a second ID becomes ID1 and
        // a third ID2.
        for (int n = 1; names.contains(info.name.toUpper()); ++n)
            info.name = column.name + QString::number(n);
        info.relation = column.relation;
        info.origin = column.field;
        info.kind = kindOf(column);
        // The scale is held as a count of decimal places: -2 becomes 2.
        info.scale = column.scale < 0 ? -column.scale : 0;
        info.maxLength = maxLengthOf(column);
        names.insert(info.name.toUpper());
        fields.push_back(info);
    }
    setFields(fields);
}

void Dataset::setFields(const std::vector<FieldInfo> &fields)
{
    // The written statements depend only on which table column each field holds: the same
    // fields again (a select prepared anew, reopened or rewritten alike) keep them prepared.
    const auto sameColumn = [](const FieldInfo &a, const FieldInfo &b) {
        return a.name == b.name && a.relation == b.relation && a.origin == b.origin;
    };
    // std::equal over two ranges also compares their lengths, so a changed field count drops the
    // statements too.
    if (!std::equal(fields.begin(), fields.end(), m_fields.begin(), m_fields.end(), sameColumn))
        m_write.reset();
    m_fields = fields;
    m_fieldIndex.clear();
    std::vector<RowStore::Spec> specs;
    for (int i = 0; i < int(fields.size()); ++i) {
        // Names are indexed in upper case, so field lookups ignore case.
        m_fieldIndex.insert(fields[size_t(i)].name.toUpper(), i);
        specs.push_back({fields[size_t(i)].kind, fields[size_t(i)].scale});
    }
    // The row store is reset to the new kinds and scales; any rows it held are gone.
    m_rows.reset(specs);
}

QVariant Dataset::masterKey() const
{
    // The master's key is always its ID field; a master without a current row or without ID gives
    // a null key.
    const int keyField = m_master->fieldIndex(kKey);
    if (m_master->currentRow() < 0 || keyField < 0)
        return {};
    return m_master->currentValue(keyField);
}

bool Dataset::setMasterParameters()
{
    if (!m_master)
        return true;
    // The key is remembered even when the master has no row, so followMaster can tell when a move
    // reaches a real row.
    m_loadedMasterKey = masterKey();
    // Without a master row there is nothing to select for: the detail stays empty and the select
    // is not executed.
    if (m_master->currentRow() < 0)
        return false;
    // Each select parameter named like a master field takes that field's current value; the others
    // keep what was set on them.
    for (const QString &name : m_select->parameterNames()) {
        const int field = m_master->fieldIndex(name);
        if (field >= 0)
            m_select->setParameter(name, m_master->currentValue(field));
    }
    return true;
}

void Dataset::load()
{
    // load reads every row; openFirstRows reads only a first batch and leaves the rest on the
    // cursor.
    if (startLoad())
        fetchRows(std::numeric_limits<int>::max());
}

bool Dataset::startLoad()
{
    // Rows are cleared before executing, so a failed execute leaves the dataset empty and not
    // fetching.
    m_fetching = false;
    m_rows.clearRows();
    if (m_inMemory || !setMasterParameters())
        return false;
    m_select->execute();
    m_fetching = true;
    return true;
}

void Dataset::fetchRows(int limit)
{
    const int count = m_select->columnCount();
    // Column descriptions are looked up once per batch rather than once per cell.
    std::vector<const ColumnInfo *> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back(&m_select->column(i));
    int fetched = 0;
    while (fetched < limit) {
        // The statement closes its cursor after the last row.
        if (!m_select->fetch()) {
            m_fetching = false;
            break;
        }
        const unsigned char *row = m_select->rowBuffer();
        for (int i = 0; i < count; ++i)
            appendCell(m_rows.column(i), *columns[size_t(i)], row, m_transaction);
        // The row store counts the row only after all of its cells are in.
        m_rows.rowAppended();
        ++fetched;
    }
}

void Dataset::becomeOpen()
{
    m_state = DatasetState::Browse;
    // Opens on the first row, or with no current row and both ends set when the result is empty.
    m_current = recordCount() > 0 ? 0 : -1;
    m_eof = m_bof = recordCount() == 0;
    emit stateChanged();
    announceReset();
}

void Dataset::open()
{
    if (isActive())
        return;
    // Each open prepares again; fields that come out the same keep their write statements.
    prepare();
    load();
    becomeOpen();
}

void Dataset::openFirstRows(int count)
{
    if (isActive())
        return;
    prepare();
    if (startLoad())
        fetchRows(count);
    becomeOpen();
}

bool Dataset::fetchMoreRows(int count)
{
    // False once the cursor was used up or never opened, so callers can stop asking.
    if (!m_fetching)
        return false;
    const int first = recordCount();
    try {
        fetchRows(count);
    } catch (...) {
        // The rows read before the failure are held and shown; the rest cannot be had.
        m_fetching = false;
        m_select->closeCursor();
        announceAppended(first);
        throw;
    }
    announceAppended(first);
    // True while more rows may still be waiting on the cursor.
    return m_fetching;
}

void Dataset::announceAppended(int first)
{
    const int fetched = recordCount() - first;
    // A batch that brought no rows announces nothing.
    if (fetched == 0)
        return;
    // Only the new range is announced, not a reset.
    if (m_controlsDisabled == 0)
        emit rowsAppended(first, fetched);
    if (m_current < 0) {
        // The first rows of a list that was opened with none.
        m_eof = m_bof = false;
        announce(&Dataset::currentRowChanged, m_current = 0);
    }
}

void Dataset::close()
{
    if (!isActive())
        return;
    // An unfinished cursor is closed so that the select can be executed again.
    if (m_fetching)
        m_select->closeCursor();
    m_fetching = false;
    // A pending edit is thrown away, not posted.
    m_buffer.clear();
    m_rows.clearRows();
    m_state = DatasetState::Inactive;
    m_current = -1;
    m_eof = m_bof = true;
    emit stateChanged();
    announceReset();
}

void Dataset::requery()
{
    // Reloads under the current select and master without preparing again; an edit buffer is
    // dropped, not posted.
    m_buffer.clear();
    m_state = DatasetState::Browse;
    load();
    // The first row becomes current again; fullRefresh goes back to the former one afterwards.
    m_current = recordCount() > 0 ? 0 : -1;
    m_eof = m_bof = recordCount() == 0;
    announceReset();
}

void Dataset::followMaster(bool always)
{
    if (!isActive())
        return;
    // A master move that reaches a row with the same key leaves the detail as loaded.
    if (!always && masterKey() == m_loadedMasterKey)
        return;
    // An unposted detail edit is cancelled before the reload.
    if (m_state != DatasetState::Browse)
        cancel();
    requery();
}

void Dataset::enableControls()
{
    // Calls nest: after two disables only the second enable announces, with a single reset for
    // everything that changed meanwhile.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0)
        announceReset();
}

void Dataset::announce(void (Dataset::*signal)(int), int row)
{
    // While controls are disabled a signal is dropped, not queued; the reset on enabling stands
    // for it.
    if (m_controlsDisabled == 0)
        emit(this->*signal)(row);
}

void Dataset::announceReset()
{
    if (m_controlsDisabled != 0)
        return;
    emit reset();
}

void Dataset::checkBrowseMode()
{
    // Moving and searching post a pending edit first, so a failed post stops the move with the
    // edit still open.
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        post();
}

void Dataset::moveTo(int row)
{
    // A closed or empty dataset does nothing here, not even post.
    if (!isActive() || recordCount() == 0)
        return;
    checkBrowseMode();
    // Out-of-range rows are clamped: with 4 rows, -1 goes to row 0 and 10 goes to row 3.
    row = std::clamp(row, 0, recordCount() - 1);
    m_eof = m_bof = false;
    // Both end flags are cleared even when the row stays the same.
    if (row == m_current)
        return;
    m_current = row;
    announce(&Dataset::currentRowChanged, row);
}

void Dataset::first()
{
    moveTo(0);
    // The end flag is set after moveTo, which had cleared it.
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Dataset::last()
{
    moveTo(recordCount() - 1);
    m_eof = true;
    m_bof = recordCount() == 0;
}

void Dataset::next()
{
    // At the last row next only posts and sets eof; the current row stays.
    if (m_current + 1 >= recordCount()) {
        checkBrowseMode();
        m_eof = true;
        return;
    }
    moveTo(m_current + 1);
}

void Dataset::prior()
{
    // At the first row prior only posts and sets bof; the current row stays.
    if (m_current <= 0) {
        checkBrowseMode();
        m_bof = true;
        return;
    }
    moveTo(m_current - 1);
}

bool Dataset::locate(const QString &fieldName, const QVariant &value)
{
    const int index = fieldIndex(fieldName);
    // An unknown field is an error even on a closed dataset, whereas a closed dataset with a known
    // field just finds nothing.
    if (index < 0)
        throw DbError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(name(), fieldName));
    if (!isActive())
        return false;
    checkBrowseMode();
    const ColumnData &column = m_rows.column(index);
    int found = -1;
    if (column.isText()) {
        // A text column holds ids into a pool of distinct strings: the value is looked up once in
        // the pool and then its id among the rows, so a value missing from the pool needs no row
        // scan. NULL is searched for by the pool's null id.
        const int64_t id = value.isNull() ? TextPool::kNull : column.texts.find(value.toString());
        if (id >= 0) {
            const auto it = std::find(column.textIds.begin(), column.textIds.end(), uint32_t(id));
            if (it != column.textIds.end())
                found = int(it - column.textIds.begin());
        }
    } else {
        // The value is first converted as setCurrentValue converts values, then compared row by
        // row; the first match wins.
        const QVariant wanted = normalizedValue(column.kind, value);
        for (int row = 0; row < recordCount() && found < 0; ++row) {
            if (m_rows.value(row, index) == wanted)
                found = row;
        }
    }
    // With no match the current row stays where it was.
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

int Dataset::fieldIndex(const QString &name) const { return m_fieldIndex.value(name.toUpper(), -1); }

Field Dataset::fieldByName(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("%1: '%2' alanı bulunamadı.").arg(this->name(), name));
    return Field(*this, index);
}

QVariant Dataset::value(int row, int field) const
{
    // The current row is read from the edit buffer while one exists, so views show unposted
    // changes.
    if (row == m_current && !m_buffer.empty())
        return m_buffer[size_t(field)];
    return m_rows.value(row, field);
}

QVariant Dataset::currentValue(int field) const
{
    if (m_current < 0)
        return {};
    return value(m_current, field);
}

void Dataset::setCurrentValue(int field, const QVariant &value)
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        throw DbError(QStringLiteral("%1 düzenleme durumunda değil.").arg(name()));
    // Values are converted to the field's kind before being buffered; the stored row is untouched
    // until post.
    m_buffer[size_t(field)] = normalizedValue(m_fields[size_t(field)].kind, value);
    announce(&Dataset::rowChanged, m_current);
}

void Dataset::requireCurrentRow(const char *action) const
{
    if (!isActive() || m_current < 0)
        throw DbError(QStringLiteral("%1: %2 için kayıt yok.").arg(name(), QString::fromUtf8(action)));
}

void Dataset::setState(DatasetState state)
{
    // Only a real change of state emits stateChanged.
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void Dataset::startNewRow(int at)
{
    if (!isActive())
        throw DbError(QStringLiteral("%1 açık değil.").arg(name()));
    checkBrowseMode();
    // The key is drawn before anything else, so that a caller can refer to the new row
    // from another one before either is posted.
    QVariant key;
    // The drawn key is lost if the new row is cancelled, since a generator value is never given
    // back.
    if (!m_generator.isEmpty())
        key = writeStatements().nextKey->scalar().toLongLong();
    // The null row is placed in the store at once, so every row from `at` on moves down by one.
    m_rows.insertNullRow(at);
    m_current = at;
    m_eof = m_bof = false;
    m_buffer.assign(m_fields.size(), QVariant());
    const int keyField = fieldIndex(kKey);
    // The drawn key, or null without a generator, goes into ID when the dataset has that field.
    if (keyField >= 0)
        m_buffer[size_t(keyField)] = key;
    setState(DatasetState::Insert);
    announce(&Dataset::rowInserted, at);
    announce(&Dataset::currentRowChanged, at);
}

// insert puts the new row at the current position, or at 0 in an empty list; append puts it after
// the last row.
void Dataset::insert() { startNewRow(std::max(m_current, 0)); }

void Dataset::append() { startNewRow(recordCount()); }

void Dataset::edit()
{
    if (m_state == DatasetState::Edit || m_state == DatasetState::Insert)
        return;
    requireCurrentRow("düzenleme");
    // The buffer starts as a copy of the stored row, so post writes every field, changed or not.
    m_buffer.resize(m_fields.size());
    for (int i = 0; i < fieldCount(); ++i)
        m_buffer[size_t(i)] = m_rows.value(m_current, i);
    setState(DatasetState::Edit);
}

qint64 Dataset::oldKey() const
{
    const int keyField = fieldIndex(kKey);
    // A row without an ID cannot be found by UPDATE, DELETE or refresh.
    if (keyField < 0 || m_rows.isNull(m_current, keyField))
        throw DbError(QStringLiteral("%1: kaydın anahtarı (ID) yok.").arg(name()));
    // The key is read from the stored row, not from the edit buffer.
    return m_rows.value(m_current, keyField).toLongLong();
}

Dataset::WriteStatements &Dataset::writeStatements()
{
    if (m_write)
        return *m_write;
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("%1 yazılabilir bir tabloya bağlı değil.").arg(name()));
    auto write = std::make_unique<WriteStatements>();
    // Columns are taken in table order, and a field is written only when it comes straight from
    // this table's column, so expressions and joined columns are never written.
    const QStringList tableColumns = m_transaction.connection().tableColumns(m_transaction, m_table);
    for (const QString &column : tableColumns) {
        for (int i = 0; i < fieldCount(); ++i) {
            const FieldInfo &f = m_fields[size_t(i)];
            if (f.relation.compare(m_table, Qt::CaseInsensitive) == 0 &&
                f.origin.compare(column, Qt::CaseInsensitive) == 0) {
                write->columns.push_back({column, i});
                if (column == kKey)
                    write->keyField = i;
                // When a column is selected twice, its first field is the one written.
                break;
            }
        }
    }
    QStringList names, markers, assignments;
    for (const auto &c : write->columns) {
        names << c.name;
        markers << u':' + c.name;
        // UPDATE never assigns the key; the row is found by OLD_ID.
        if (c.name != kKey)
            assignments << c.name + QStringLiteral(" = :") + c.name;
    }
    const QString byKey = QStringLiteral(" WHERE ID = :OLD_ID");
    // RETURNING the written columns gives back the row as stored.
    write->insert = std::make_unique<Statement>(
        m_transaction, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %2")
                           .arg(m_table, names.join(QStringLiteral(", ")), markers.join(QStringLiteral(", "))));
    write->update = std::make_unique<Statement>(
        m_transaction, QStringLiteral("UPDATE %1 SET %2").arg(m_table, assignments.join(QStringLiteral(", "))) + byKey);
    write->remove = std::make_unique<Statement>(m_transaction, QStringLiteral("DELETE FROM ") + m_table + byKey);
    // Built from the select given to define, not from lines added to it later.
    write->refresh = std::make_unique<Statement>(
        m_transaction, addCondition(m_designedSelect, m_table + QStringLiteral(".ID = :OLD_ID")));
    // Only with a generator is nextKey made, and startNewRow uses it only then.
    if (!m_generator.isEmpty()) {
        write->nextKey = std::make_unique<Statement>(
            m_transaction, QStringLiteral("SELECT GEN_ID(%1, 1) FROM RDB$DATABASE").arg(m_generator));
    }
    m_write = std::move(write);
    return *m_write;
}

void Dataset::post()
{
    if (m_state != DatasetState::Edit && m_state != DatasetState::Insert)
        return;
    if (m_inMemory) {
        // Nothing to write: the row is kept as edited.
    } else if (m_state == DatasetState::Insert) {
        WriteStatements &write = writeStatements();
        write.bindRow(*write.insert, m_buffer);
        // Every column of the table the dataset holds is bound from the buffer, the drawn ID
        // included.
        write.insert->execute();
        // The row as stored, after the table's own defaults and triggers.
        if (write.insert->fetch())
            applyRefreshedRow(*write.insert);
        // The cursor is closed even when nothing came back, so the insert can be executed again.
        write.insert->closeCursor();
    } else {
        WriteStatements &write = writeStatements();
        write.bindRow(*write.update, m_buffer);
        write.update->setParameter(kOldKey, oldKey());
        write.update->execute();
        // No updated row means the old key matched none: the dataset stays in Edit with its
        // buffer, so the change can still be cancelled.
        if (write.update->affectedRows() == 0) {
            throw DbError(QStringLiteral("%1: değiştirilen kayıt veritabanında bulunamadı; başka bir "
                                         "kullanıcı silmiş olabilir.")
                              .arg(name()));
        }
    }
    // The stored row takes the buffer only after the write succeeded; a failed write throws before
    // this and leaves the edit open.
    for (int i = 0; i < fieldCount(); ++i)
        m_rows.setValue(m_current, i, m_buffer[size_t(i)]);
    m_buffer.clear();
    setState(DatasetState::Browse);
    announce(&Dataset::rowChanged, m_current);
}

void Dataset::cancel()
{
    if (m_state == DatasetState::Insert) {
        const int row = m_current;
        m_buffer.clear();
        m_rows.removeRow(row);
        // The row that followed becomes current, or the last one when the removed row was at the
        // end: a row inserted at 2 among 5 leaves row 2 current, the former row 2 again; an
        // emptied list gets -1.
        m_current = std::min(row, recordCount() - 1);
        m_eof = m_bof = recordCount() == 0;
        setState(DatasetState::Browse);
        announce(&Dataset::rowRemoved, row);
        announce(&Dataset::currentRowChanged, m_current);
    } else if (m_state == DatasetState::Edit) {
        m_buffer.clear();
        setState(DatasetState::Browse);
        announce(&Dataset::rowChanged, m_current);
    }
}

void Dataset::remove()
{
    // Removing an unposted new row only cancels it; nothing reaches the database.
    if (m_state == DatasetState::Insert) {
        cancel();
        return;
    }
    requireCurrentRow("silme");
    // An open edit is dropped before deleting.
    m_buffer.clear();
    setState(DatasetState::Browse);
    if (!m_inMemory) {
        WriteStatements &write = writeStatements();
        write.remove->setParameter(kOldKey, oldKey());
        // The server row goes first; if the DELETE fails, the row stays in the list.
        write.remove->execute();
    }
    const int row = m_current;
    m_rows.removeRow(row);
    m_current = std::min(row, recordCount() - 1);
    m_eof = recordCount() == 0;
    announce(&Dataset::rowRemoved, row);
    announce(&Dataset::currentRowChanged, m_current);
}

// Updates are not cached in this dataset: applying posts the current row and cancelling cancels
// its edit.
void Dataset::applyUpdates() { post(); }

void Dataset::cancelUpdates() { cancel(); }

void Dataset::applyRefreshedRow(const Statement &refreshed)
{
    for (int i = 0; i < refreshed.columnCount(); ++i) {
        const ColumnInfo &column = refreshed.column(i);
        int target = -1;
        // A refreshed column goes to the field that came from the same table column, else to the
        // field of the same name; a column with neither is ignored.
        for (int f = 0; f < fieldCount() && target < 0; ++f) {
            const FieldInfo &info = m_fields[size_t(f)];
            // Columns without a relation, such as expressions, are matched by name only.
            if (info.relation == column.relation && info.origin == column.field && !column.relation.isEmpty())
                target = f;
        }
        if (target < 0)
            target = fieldIndex(column.name);
        if (target >= 0)
            m_buffer[size_t(target)] = decodeColumn(column, refreshed.rowBuffer(), m_transaction);
    }
}

void Dataset::refresh()
{
    checkBrowseMode();
    requireCurrentRow("yenileme");
    if (m_inMemory)
        return; // held nowhere else
    WriteStatements &write = writeStatements();
    Statement &statement = *write.refresh;
    // The refresh select takes OLD_ID from the stored row and every other parameter from the
    // dataset's own select.
    for (const QString &name : statement.parameterNames()) {
        if (name.compare(kOldKey, Qt::CaseInsensitive) == 0)
            statement.setParameter(name, oldKey());
        else
            statement.setParameter(name, parameter(name));
    }
    statement.execute();
    const int row = m_current;
    if (statement.fetch()) {
        // edit copies the stored row first, so fields the refresh select does not return keep
        // their values.
        edit();
        applyRefreshedRow(statement);
        for (int i = 0; i < fieldCount(); ++i)
            m_rows.setValue(row, i, m_buffer[size_t(i)]);
        m_buffer.clear();
        setState(DatasetState::Browse);
        // Only the first row is read, one row per ID being expected.
        statement.closeCursor();
        announce(&Dataset::rowChanged, row);
        return;
    }
    // The row no longer answers the dataset's select: it is gone from the list.
    forgetCurrentRow();
}

// Drops the current row from the list only; the database is not touched.
void Dataset::forgetCurrentRow()
{
    checkBrowseMode();
    requireCurrentRow("listeden çıkarma");
    const int row = m_current;
    m_rows.removeRow(row);
    m_current = std::min(row, recordCount() - 1);
    m_eof = recordCount() == 0;
    announce(&Dataset::rowRemoved, row);
    announce(&Dataset::currentRowChanged, m_current);
}

void Dataset::fullRefresh()
{
    if (!isActive() || m_inMemory)
        return;
    checkBrowseMode();
    const int keyField = fieldIndex(kKey);
    // The current row's ID is kept across the reload, so the same record is current afterwards if
    // it is still there, and the first row otherwise.
    const QVariant key = (keyField >= 0 && m_current >= 0) ? m_rows.value(m_current, keyField) : QVariant();
    // With controls disabled, views see one reset after the relocation instead of the move to the
    // first row in between.
    disableControls();
    requery();
    if (!key.isNull())
        locate(kKey, key);
    enableControls();
}

} // namespace pelvo::db
