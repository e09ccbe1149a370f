/*
 * Scans SQL text one character at a time, skipping quoted strings, quoted identifiers and
 * comments, and tracking bracket depth. parseNamedParameters uses the scan to turn each ":name"
 * into "?" and to record which distinct name each marker stands for. findSelectClauses uses it to
 * find the top-level WHERE and the first clause after the conditions, and addCondition splices an
 * extra condition in at those places.
 */
#include "db/sql_parameters.h"

namespace pelvo::db {

namespace {

bool isIdentifierStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Calls `visit(i, depth)` for every character outside strings and comments.
template <typename Visit> void scanCode(const QString &sql, Visit &&visit)
{
    // `visit` returns the index to continue from; the loop then adds one, so a visitor can skip
    // past what it consumed. Depth is updated before the visit, so "(" is seen already at its
    // inner depth. An unclosed quote or comment ends the scan.
    int depth = 0;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        const QChar next = i + 1 < sql.size() ? sql[i + 1] : QChar();
        if (c == u'\'' || c == u'"') {
            const int close = sql.indexOf(c, i + 1);
            // A doubled quote inside a literal is an escaped quote: the loop meets it again.
            i = close < 0 ? int(sql.size()) : close;
            continue;
        }
        if (c == u'-' && next == u'-') {
            const int end = sql.indexOf(u'\n', i);
            i = end < 0 ? int(sql.size()) : end;
            continue;
        }
        if (c == u'/' && next == u'*') {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? int(sql.size()) : end + 1;
            continue;
        }
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        i = visit(i, depth);
    }
}

bool wordAt(const QString &sql, int i, QStringView word)
{
    // Only whole words match, without regard to case. "WHEREAS" or "X_WHERE" is not WHERE. Near
    // the end of the text, the shorter slice simply fails to compare.
    if (i > 0 && isIdentifierChar(sql[i - 1]))
        return false;
    if (QStringView(sql).mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    const int end = i + int(word.size());
    return end >= sql.size() || !isIdentifierChar(sql[end]);
}

} // namespace

ParsedSql parseNamedParameters(const QString &sql)
{
    ParsedSql parsed;
    QVector<QString> upperNames;
    int copiedUpTo = 0;
    scanCode(sql, [&](int i, int) {
        // Only a colon followed by a letter or "_" starts a name, so "::" and ":1" stay as
        // written. "$" may appear inside a name.
        if (sql[i] != u':' || i + 1 >= sql.size() || !isIdentifierStart(sql[i + 1]))
            return i;
        int end = i + 1;
        while (end < sql.size() && isIdentifierChar(sql[end]))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        // Case is ignored. "a = :Id or b = :ID or c = :x" gives names ["Id", "x"] and markerToName
        // [0, 0, 1].
        int index = upperNames.indexOf(name.toUpper());
        if (index < 0) {
            index = int(parsed.names.size());
            parsed.names.append(name);
            upperNames.append(name.toUpper());
        }
        parsed.markerToName.append(index);
        parsed.positionalSql += QStringView(sql).mid(copiedUpTo, i - copiedUpTo);
        parsed.positionalSql += u'?';
        copiedUpTo = end;
        // Returning the name's last index makes the scan resume just after the name.
        return end - 1;
    });
    parsed.positionalSql += QStringView(sql).mid(copiedUpTo);
    return parsed;
}

SelectClauses findSelectClauses(const QString &sql)
{
    static const QStringView tails[] = {u"GROUP", u"HAVING", u"PLAN", u"ORDER", u"ROWS"};
    SelectClauses found;
    scanCode(sql, [&](int i, int depth) {
        // Only the outermost level counts, so a subquery's WHERE is ignored. Once a tail clause is
        // found, nothing after it is recorded.
        if (depth != 0 || found.tail >= 0)
            return i;
        if (found.where < 0 && wordAt(sql, i, u"WHERE")) {
            found.where = i;
            return i;
        }
        for (QStringView word : tails) {
            if (wordAt(sql, i, word)) {
                found.tail = i;
                break;
            }
        }
        return i;
    });
    return found;
}

QString addCondition(const QString &select, const QString &condition)
{
    const SelectClauses clauses = findSelectClauses(select);
    const int tail = clauses.tail < 0 ? int(select.size()) : clauses.tail;
    const QString tailText = select.mid(tail).trimmed();
    QString result;
    if (clauses.where < 0) {
        result = select.left(tail).trimmed() + QStringLiteral(" WHERE ") + condition;
    } else {
        // 5 is the length of "WHERE". "SELECT * FROM T WHERE A=1 ORDER BY B" with "C=2" becomes
        // "SELECT * FROM T WHERE (A=1) and (C=2) ORDER BY B".
        const int conditionStart = clauses.where + 5;
        const QString own = select.mid(conditionStart, tail - conditionStart).trimmed();
        result = select.left(clauses.where).trimmed() + QStringLiteral(" WHERE (") + own + QStringLiteral(") and (") +
                 condition + u')';
    }
    if (!tailText.isEmpty())
        result += u' ' + tailText;
    return result;
}

} // namespace pelvo::db
