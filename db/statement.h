#pragma once

#include "db/sql_parameters.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
} // namespace Firebird

namespace pelvo::db {

class Transaction;

// One column of a statement's result as the server describes it.
struct ColumnInfo {
    QString name;      // the name the select gives it (its alias, else the column's name)
    QString relation;  // the table it comes from; empty for an expression
    QString field;     // its name in that table
    unsigned type = 0; // SQL_* code, without the nullable bit
    int subType = 0;
    int scale = 0;
    unsigned length = 0;  // in bytes
    unsigned charSet = 0; // character set id of a text column
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

// A statement with named parameters, prepared on the server, run in one transaction.
// Values are always bound as parameters, never pasted into the text.
class Statement : public QObject {
    Q_OBJECT
public:
    explicit Statement(Transaction &transaction, const QString &sql = {}, QObject *parent = nullptr);
    ~Statement() override;

    Transaction &transaction() const { return m_transaction; }

    void setSql(const QString &sql);
    QString sql() const { return m_sql; }

    void prepare();
    bool isPrepared() const { return m_statement != nullptr; }
    void unprepare();

    // Parameters, in order of first appearance; setting one that the text does not name
    // is an error.
    QStringList parameterNames() const { return m_parsed.names; }
    int parameterIndex(const QString &name) const;
    void setParameter(const QString &name, const QVariant &value);
    void setParameter(int index, const QVariant &value);
    QVariant parameter(int index) const { return m_values.value(index); }
    void clearParameters();

    // Runs the statement. A select opens a cursor that fetch() walks; a statement with a
    // RETURNING clause yields its single row to the first fetch().
    void execute();
    bool fetch();
    void closeCursor();
    // Rows changed by the last insert, update or delete.
    qint64 affectedRows() const;

    int columnCount() const { return int(m_columns.size()); }
    const ColumnInfo &column(int index) const { return m_columns[size_t(index)]; }
    int columnIndex(const QString &name) const;
    bool isNull(int column) const;
    QVariant value(int column) const;
    // The current row as the client laid it out (see ColumnInfo offsets).
    const unsigned char *rowBuffer() const { return m_outBuffer.data(); }

    // Executes and returns the first column of the first row (null if there is none).
    QVariant scalar();

private:
    struct Binding;
    void bindParameters();
    void describeInput();
    void describeOutput();

    Transaction &m_transaction;
    QString m_sql;
    ParsedSql m_parsed;
    QVector<QVariant> m_values;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IResultSet *m_cursor = nullptr;
    Firebird::IMessageMetadata *m_outMeta = nullptr;
    std::vector<ColumnInfo> m_columns;
    std::vector<unsigned char> m_outBuffer;
    std::unique_ptr<Binding> m_binding;
    struct DeclaredInput {
        unsigned type;
        unsigned length;
        unsigned charSet;
        int scale;
    };
    std::vector<DeclaredInput> m_declaredInputs;
    bool m_isSelect = false;
    bool m_pendingSingleton = false;
};

// Decodes one column of a row buffer into a value (text as QString, numbers with a scale
// as double, dates as QDate, text blobs as QString).
QVariant decodeColumn(const ColumnInfo &column, const unsigned char *row, Transaction &transaction);

} // namespace pelvo::db
