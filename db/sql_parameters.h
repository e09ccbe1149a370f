#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace pelvo::db {

// SQL written with named parameters (":ID", ":Id_No") turned into the client's positional
// form ("?"). Values never enter the text: only the markers change.
struct ParsedSql {
    QString positionalSql;
    QStringList names;         // distinct names, in order of first appearance
    QVector<int> markerToName; // for each "?" in positionalSql, its index in `names`
};

// Names are matched without regard to case; quoted strings, quoted identifiers and
// comments are left alone.
ParsedSql parseNamedParameters(const QString &sql);

// Positions in `sql` at the outermost level (outside brackets, strings and comments) where
// a clause starts: used to add a condition to a select statement.
struct SelectClauses {
    int where = -1; // index of WHERE, or -1
    int tail = -1;  // index of the first of GROUP BY, HAVING, PLAN, ORDER BY, ROWS, or -1
};
SelectClauses findSelectClauses(const QString &sql);

// `select` restricted additionally by `condition`. Where the select has a condition of its
// own, both are joined with "and", each in brackets; any ORDER BY stays at the end.
QString addCondition(const QString &select, const QString &condition);

} // namespace pelvo::db
