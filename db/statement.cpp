/*
 * Wraps one Firebird prepared statement written with named parameters. setSql parses the names,
 * and execute prepares on first use: it prepares the positional text in the transaction, notes
 * whether it is a select, and reads the declared inputs and output columns. Each execute checks
 * every value against its declared input, picks a wire type for it, and reuses the input message
 * layout unless a type or width changed. It then encodes the values and either opens a cursor or
 * executes directly, holding a single returned row for fetch. Rows land in one output buffer that
 * value() and isNull() decode, and unprepare releases every server object, including on
 * disconnect.
 */
#include "db/statement.h"

#include "db/connection.h"
#include "db/db_error.h"
#include "db/fb_call.h"
#include "db/fb_values.h"
#include "db/firebird_client.h"
#include "db/transaction.h"

#include <firebird/Interface.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace pelvo::db {

namespace {

// How one parameter travels to the server. Text and blobs are sent as they are and the
// server converts them to the column's type, so a value too wide fails with its message.
struct WireType {
    unsigned type = SQL_VARYING;
    int subType = 0;
    int scale = 0;
    unsigned length = 1;
    unsigned charSet = 0;
    // Compared as a whole by bindParameters to decide whether the input layout can be reused.
    bool operator==(const WireType &) const = default;
};

// Firebird's character set id for UTF8.
const unsigned kUtf8CharSet = 4;
// The longest text a VARCHAR carries: the server takes no wider one, and its length
// travels in 16 bits, so a longer one would arrive cut.
const qsizetype kMaxVaryingBytes = 32765;

qsizetype characterCount(const QString &text)
{
    // A character outside the first 65,536 takes two UTF-16 units.
    return text.size() - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

// A text parameter takes no more than its column's width (characters for UTF8, bytes
// otherwise), and one given for another type no more than a VARCHAR can carry. A value
// that does not fit is refused here, by its parameter's name, before anything is sent.
void checkTextFits(const QString &parameter, const QString &text, unsigned declaredType, unsigned declaredLength,
                   unsigned declaredCharSet)
{
    if (declaredType == SQL_VARYING || declaredType == SQL_TEXT) {
        const bool utf8 = declaredCharSet == kUtf8CharSet;
        // A UTF8 column's declared length is in bytes at 4 per character, so VARCHAR(10) in UTF8
        // declares 40 and allows 10 characters. When there are no more UTF-16 units than the
        // width, the exact count is skipped.
        const qsizetype width = utf8 ? declaredLength / 4 : declaredLength;
        if (text.size() <= width)
            return;
        const qsizetype given = utf8 ? characterCount(text) : text.toUtf8().size();
        if (given > width)
            throw DbError(QStringLiteral("Metin alana sığmıyor: %1 en çok %2 karakter alabilir, "
                                         "verilen metin %3 karakter.")
                              .arg(parameter)
                              .arg(width)
                              .arg(given));
        return;
    }
    // A text bound to a column of another type is limited only by the VARCHAR maximum. Multiplying
    // the units by 3 gives an upper bound, so encoding is needed only for long texts.
    if (text.size() * 3 <= kMaxVaryingBytes) // no UTF-16 unit takes more than three bytes
        return;
    const qsizetype bytes = text.toUtf8().size();
    if (bytes > kMaxVaryingBytes)
        throw DbError(QStringLiteral("Metin çok uzun: %1 için verilen metin %2 bayt, en çok %3 bayt olabilir.")
                          .arg(parameter)
                          .arg(bytes)
                          .arg(kMaxVaryingBytes));
}

WireType wireTypeFor(const QVariant &value, unsigned declaredType, unsigned declaredLength)
{
    WireType wire;
    // Text for a blob goes as a blob of its own, whatever its length.
    if (declaredType == SQL_BLOB) {
        wire.type = SQL_BLOB;
        wire.subType = 1;
        wire.length = sizeof(ISC_QUAD);
        wire.charSet = kUtf8CharSet;
        return wire;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        wire.type = SQL_INT64;
        wire.length = sizeof(ISC_INT64);
        return wire;
    case QMetaType::Double:
    case QMetaType::Float:
        wire.type = SQL_DOUBLE;
        wire.length = sizeof(double);
        return wire;
    case QMetaType::QDate:
        wire.type = SQL_TYPE_DATE;
        wire.length = sizeof(ISC_DATE);
        return wire;
    case QMetaType::QDateTime:
        wire.type = SQL_TIMESTAMP;
        wire.length = sizeof(ISC_TIMESTAMP);
        return wire;
    case QMetaType::QTime:
        wire.type = SQL_TYPE_TIME;
        wire.length = sizeof(ISC_TIME);
        return wire;
    default: {
        // Text (checked by checkTextFits): keep the declared width, so that the layout
        // (and the metadata built for it) can be reused from one execution to the next.
        const qsizetype bytes = value.isNull() ? 0 : value.toString().toUtf8().size();
        wire.type = SQL_VARYING;
        wire.charSet = kUtf8CharSet;
        const unsigned declared = (declaredType == SQL_VARYING || declaredType == SQL_TEXT) ? declaredLength : 0;
        // For a UTF8 VARCHAR(10), a 5-byte value keeps the declared 40. A 60-byte text for an
        // integer column, which declares 0 here, gets 60.
        wire.length = std::max<unsigned>({1u, declared, unsigned(bytes)});
        return wire;
    }
    }
}

// The stored integer's limits for an exact number column, as text with the column's
// decimals; empty for a column of another type.
std::pair<QString, QString> exactNumberLimits(unsigned declaredType, int scale)
{
    // NUMERIC and DECIMAL columns are stored in one of these three integer types. Any other type,
    // such as DOUBLE, gets no limits and no check.
    QString lowest;
    QString highest;
    switch (declaredType) {
    case SQL_SHORT:
        lowest = QString::number(std::numeric_limits<qint16>::min());
        highest = QString::number(std::numeric_limits<qint16>::max());
        break;
    case SQL_LONG:
        lowest = QString::number(std::numeric_limits<qint32>::min());
        highest = QString::number(std::numeric_limits<qint32>::max());
        break;
    case SQL_INT64:
        lowest = QString::number(std::numeric_limits<qint64>::min());
        highest = QString::number(std::numeric_limits<qint64>::max());
        break;
    default:
        return {};
    }
    // A negative scale puts the point that many digits from the end, so SMALLINT at scale -2 gives
    // "-327.68" and "327.67".
    if (scale < 0) {
        for (QString *limit : {&lowest, &highest})
            limit->insert(limit->size() + scale, u'.');
    }
    return {lowest, highest};
}

// A number for an exact column (SMALLINT, INTEGER, NUMERIC, DECIMAL) must lie within what
// the column stores; the server would refuse it with an overflow message that names
// neither the field nor the limits. Refused here by its parameter's name, before anything
// is sent.
void checkNumberFits(const QString &parameter, const QVariant &value, unsigned declaredType, int scale)
{
    const auto [lowest, highest] = exactNumberLimits(declaredType, scale);
    if (lowest.isEmpty())
        return;
    // A long double holds every 64-bit integer exactly, so the limits compare exactly too.
    const bool whole = value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
    const long double number = whole ? static_cast<long double>(value.toLongLong()) : value.toDouble();
    const long double low = std::strtold(lowest.toLatin1().constData(), nullptr);
    const long double high = std::strtold(highest.toLatin1().constData(), nullptr);
    // The negated form also refuses NaN. For example, 3000000000 for an INTEGER column is refused,
    // naming the parameter and the range -2147483648 to 2147483647.
    if (!(number >= low && number <= high))
        throw DbError(QStringLiteral("Sayı alana sığmıyor: %1 %2 ile %3 arasında olmalı, verilen sayı %4.")
                          .arg(parameter, lowest, highest, value.toString()));
}

} // namespace

// The input message layout for one set of wire types: the metadata built for them, a buffer of
// that message's length, and each marker's value and null-flag offsets. It is owned by m_binding
// and releases its metadata when destroyed.
struct Statement::Binding {
    QVector<WireType> wires;
    IMessageMetadata *meta = nullptr;
    std::vector<unsigned char> buffer;
    std::vector<std::pair<unsigned, unsigned>> offsets; // value and null flag, per marker

    ~Binding()
    {
        if (meta)
            meta->release();
    }
};

// The SQL is parsed at once; preparing waits for the first execute. On aboutToDisconnect the
// statement unprepares, so that its server objects are released while the attachment still exists.
Statement::Statement(Transaction &transaction, const QString &sql, QObject *parent)
    : QObject(parent), m_transaction(transaction)
{
    setSql(sql);
    QObject::connect(&transaction.connection(), &Connection::aboutToDisconnect, this, &Statement::unprepare);
}

Statement::~Statement() { unprepare(); }

void Statement::setSql(const QString &sql)
{
    // positionalSql is null until the first parse, so the same text again keeps both the prepared
    // statement and the values already set. New text starts with one null value per distinct name.
    if (sql == m_sql && !m_parsed.positionalSql.isNull())
        return;
    unprepare();
    m_sql = sql;
    m_parsed = parseNamedParameters(sql);
    m_values = QVector<QVariant>(m_parsed.names.size());
}

int Statement::parameterIndex(const QString &name) const
{
    // Returns the index of the distinct name, matched without regard to case as in parsing; this
    // is not a marker position.
    for (int i = 0; i < m_parsed.names.size(); ++i) {
        if (m_parsed.names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void Statement::setParameter(const QString &name, const QVariant &value)
{
    const int index = parameterIndex(name);
    if (index < 0)
        throw DbError(QStringLiteral("Parametre bulunamadı: %1").arg(name));
    // A value stays set across executions until it is changed or clearParameters is called.
    m_values[index] = value;
}

void Statement::setParameter(int index, const QVariant &value)
{
    if (index < 0 || index >= m_values.size())
        throw DbError(QStringLiteral("Parametre sırası geçersiz: %1").arg(index));
    m_values[index] = value;
}

void Statement::clearParameters() { m_values.fill(QVariant()); }

void Statement::prepare()
{
    if (m_statement)
        return;
    IAttachment *attachment = m_transaction.connection().attachment();
    ITransaction *transaction = m_transaction.handle();
    const QByteArray text = m_parsed.positionalSql.toUtf8();
    withStatus([&](ThrowStatusWrapper *status) {
        // Dialect 3 is used, and the metadata is fetched together with the prepare.
        m_statement =
            attachment->prepare(status, transaction, 0, text.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
        const unsigned kind = m_statement->getType(status);
        // Only selects open a cursor. Any other statement executes directly, with output columns
        // if it returns a row.
        m_isSelect = kind == isc_info_sql_stmt_select || kind == isc_info_sql_stmt_select_for_upd;
        m_outMeta = m_statement->getOutputMetadata(status);
    });
    describeInput();
    describeOutput();
}

void Statement::describeOutput()
{
    m_columns.clear();
    m_outBuffer.clear();
    withStatus([&](ThrowStatusWrapper *status) {
        const unsigned count = m_outMeta->getCount(status);
        m_columns.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            ColumnInfo &c = m_columns[i];
            c.name = QString::fromUtf8(m_outMeta->getAlias(status, i));
            c.relation = QString::fromUtf8(m_outMeta->getRelation(status, i));
            c.field = QString::fromUtf8(m_outMeta->getField(status, i));
            // Firebird marks a nullable column by setting the low bit of its type, so clearing it
            // lets nullable and non-nullable columns compare as one type.
            c.type = m_outMeta->getType(status, i) & ~1u;
            c.subType = m_outMeta->getSubType(status, i);
            c.scale = m_outMeta->getScale(status, i);
            c.length = m_outMeta->getLength(status, i);
            c.charSet = m_outMeta->getCharSet(status, i);
            c.offset = m_outMeta->getOffset(status, i);
            c.nullOffset = m_outMeta->getNullOffset(status, i);
        }
        // One buffer serves every fetch, so value() always reads the row fetched last.
        m_outBuffer.assign(m_outMeta->getMessageLength(status), 0);
    });
}

void Statement::unprepare()
{
    // The cursor is closed before the statement it belongs to is freed.
    closeCursor();
    m_binding.reset();
    m_declaredInputs.clear();
    if (m_outMeta) {
        m_outMeta->release();
        m_outMeta = nullptr;
    }
    if (m_statement) {
        // If free() fails on the server, the interface is still released on the client side.
        if (!releaseWithStatus([&](ThrowStatusWrapper *status) { m_statement->free(status); }))
            m_statement->release();
        m_statement = nullptr;
    }
    m_columns.clear();
}

void Statement::describeInput()
{
    m_declaredInputs.clear();
    withStatus([&](ThrowStatusWrapper *status) {
        IMessageMetadata *declared = m_statement->getInputMetadata(status);
        // The guard releases the metadata even when one of the calls below throws.
        const auto release = qScopeGuard([declared] { declared->release(); });
        const unsigned count = declared->getCount(status);
        for (unsigned i = 0; i < count; ++i)
            m_declaredInputs.push_back({declared->getType(status, i) & ~1u, declared->getLength(status, i),
                                        declared->getCharSet(status, i), declared->getScale(status, i)});
    });
}

void Statement::bindParameters()
{
    const auto count = unsigned(m_declaredInputs.size());
    QVector<WireType> wires(qsizetype{count});
    for (unsigned i = 0; i < count; ++i) {
        // Inputs are indexed by "?" marker; markerToName maps each marker back to its named value,
        // so a name used twice is sent twice.
        const int nameIndex = m_parsed.markerToName.value(int(i));
        const QVariant &value = m_values[nameIndex];
        const DeclaredInput &declared = m_declaredInputs[i];
        // A null travels in any type: keep the last layout's, so that it need not change.
        if (value.isNull() && m_binding) {
            wires[int(i)] = m_binding->wires[int(i)];
            continue;
        }
        wires[int(i)] = wireTypeFor(value, declared.type, declared.length);
        // The checks throw before m_binding is touched, so a refused value leaves the last layout
        // in place.
        if (wires[int(i)].type == SQL_VARYING && !value.isNull())
            checkTextFits(m_parsed.names.value(nameIndex), value.toString(), declared.type, declared.length,
                          declared.charSet);
        if (wires[int(i)].type == SQL_INT64 || wires[int(i)].type == SQL_DOUBLE)
            checkNumberFits(m_parsed.names.value(nameIndex), value, declared.type, declared.scale);
    }
    // The layout is built again only when a value's wire type or width changes.
    if (!m_binding || m_binding->wires != wires) {
        withStatus([&](ThrowStatusWrapper *status) {
            auto binding = std::make_unique<Binding>();
            binding->wires = wires;
            IMetadataBuilder *builder = FirebirdClient::master()->getMetadataBuilder(status, count);
            for (unsigned i = 0; i < count; ++i) {
                const WireType &w = wires[int(i)];
                // Adding 1 marks every parameter nullable, so that its null flag is honoured.
                builder->setType(status, i, w.type + 1);
                builder->setSubType(status, i, w.subType);
                builder->setLength(status, i, w.length);
                builder->setScale(status, i, w.scale);
                builder->setCharSet(status, i, w.charSet);
            }
            binding->meta = builder->getMetadata(status);
            // The new binding replaces the old one only once every call has succeeded.
            builder->release();
            binding->buffer.assign(binding->meta->getMessageLength(status), 0);
            for (unsigned i = 0; i < count; ++i)
                binding->offsets.push_back(
                    {binding->meta->getOffset(status, i), binding->meta->getNullOffset(status, i)});
            m_binding = std::move(binding);
        });
    }

    unsigned char *buffer = m_binding->buffer.data();
    for (unsigned i = 0; i < count; ++i) {
        const QVariant &value = m_values[m_parsed.markerToName.value(int(i))];
        // The null flag is -1 for null and 0 for a value. The buffer is zeroed only when the
        // layout is rebuilt, so a null keeps stale bytes, which its flag makes the server ignore.
        const auto [offset, nullOffset] = m_binding->offsets[i];
        *reinterpret_cast<short *>(buffer + nullOffset) = value.isNull() ? -1 : 0;
        if (!value.isNull())
            encodeValue(wires[int(i)].type, value, buffer + offset, wires[int(i)].length, m_transaction);
    }
}

void Statement::execute()
{
    prepare();
    // A cursor left open from the previous execution is closed before new values are bound.
    closeCursor();
    bindParameters();
    IMessageMetadata *inMeta = m_binding ? m_binding->meta : nullptr;
    void *inBuffer = m_binding ? m_binding->buffer.data() : nullptr;
    ITransaction *transaction = m_transaction.handle();
    withStatus([&](ThrowStatusWrapper *status) {
        if (m_isSelect) {
            m_cursor = m_statement->openCursor(status, transaction, inMeta, inBuffer, m_outMeta, 0);
        } else {
            // A non-select with output columns returns its one row straight into m_outBuffer.
            // m_pendingSingleton lets the next fetch report that row once.
            const bool returns = !m_columns.empty();
            m_statement->execute(status, transaction, inMeta, inBuffer, returns ? m_outMeta : nullptr,
                                 returns ? m_outBuffer.data() : nullptr);
            m_pendingSingleton = returns;
        }
    });
}

bool Statement::fetch()
{
    if (m_pendingSingleton) {
        m_pendingSingleton = false;
        return true;
    }
    if (!m_cursor)
        return false;
    const int result =
        withStatus([&](ThrowStatusWrapper *status) { return m_cursor->fetchNext(status, m_outBuffer.data()); });
    // Any result other than OK ends the rows and closes the cursor, so later calls return false.
    if (result == IStatus::RESULT_OK)
        return true;
    closeCursor();
    return false;
}

void Statement::closeCursor()
{
    // A single row not yet fetched is dropped too, so it cannot appear after a new execute.
    m_pendingSingleton = false;
    if (!m_cursor)
        return;
    if (!releaseWithStatus([&](ThrowStatusWrapper *status) { m_cursor->close(status); }))
        m_cursor->release();
    m_cursor = nullptr;
}

qint64 Statement::affectedRows() const
{
    // Before the statement has been prepared, the count is 0.
    if (!m_statement)
        return 0;
    return withStatus([&](ThrowStatusWrapper *status) { return qint64(m_statement->getAffectedRecords(status)); });
}

int Statement::columnIndex(const QString &name) const
{
    for (size_t i = 0; i < m_columns.size(); ++i) {
        // Matches the column alias without regard to case and returns the first match, or -1.
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool Statement::isNull(int column) const
{
    const ColumnInfo &c = m_columns[size_t(column)];
    // Reads the null flag of the row fetched last. This is meaningful only after fetch() has
    // returned true.
    return *reinterpret_cast<const short *>(m_outBuffer.data() + c.nullOffset) != 0;
}

QVariant Statement::value(int column) const
{
    return decodeColumn(m_columns[size_t(column)], m_outBuffer.data(), m_transaction);
}

QVariant Statement::scalar()
{
    execute();
    QVariant result;
    // Without a row or a column the result is an invalid QVariant. Any further rows are discarded
    // when the cursor is closed.
    if (fetch() && !m_columns.empty())
        result = value(0);
    closeCursor();
    return result;
}

QVariant decodeColumn(const ColumnInfo &column, const unsigned char *row, Transaction &transaction)
{
    // A non-zero null flag gives an invalid QVariant. Because the row pointer is passed in, any
    // buffer laid out by the column's offsets can be decoded.
    if (*reinterpret_cast<const short *>(row + column.nullOffset) != 0)
        return {};
    return decodeValue(column.type, column.subType, column.scale, column.length, row + column.offset, transaction);
}

} // namespace pelvo::db
