#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace pelvo::ui {

// The strip above a grid into which a column's caption is dragged to group the rows by
// that column. While grouped it shows the column's caption as a button that ends the
// grouping.
class GroupByBox : public QFrame {
    Q_OBJECT
public:
    explicit GroupByBox(QWidget *parent = nullptr);

    // Empty: not grouped.
    void setGroupCaption(const QString &caption);

signals:
    void ungroupRequested();

private:
    QLabel *m_hint;
    QToolButton *m_column;
};

} // namespace pelvo::ui
