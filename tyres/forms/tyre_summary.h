#pragma once

#include <QList>
#include <QWidget>

class QLabel;

namespace pelvo::db {
class Dataset;
}

namespace pelvo::tyres {

// A few fields of one tyre row, read-only, as captions and values: what a wizard shows of
// the tyre it works on. It shows the row it is given when asked, not later edits.
class TyreSummary : public QWidget {
    Q_OBJECT
public:
    struct Line {
        QString caption;
        QString field;
    };

    explicit TyreSummary(const QList<Line> &lines, QWidget *parent = nullptr);

    // Shows the current row of `tyres`, or empty values when it has none.
    void showRow(db::Dataset &tyres);
    void clear();
    // The value shown for `field`; empty when it is not one of the lines.
    QString value(const QString &field) const;

private:
    QList<Line> m_lines;
    QList<QLabel *> m_values;
};

} // namespace pelvo::tyres
